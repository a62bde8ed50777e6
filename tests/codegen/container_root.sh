#!/bin/sh
# The first process of a test's container: a pid and mount namespace of
# its own (unshare --pid --fork --mount --mount-proc), the host's programs,
# init scripts and `service` seen through the container's own folders.
# Binds the folders of $1 (the container's) and $2 (shared by the test's
# containers) over the host's paths, puts the database's socket $3 where
# the site looks for it, runs the set-up $1/setup.sh, then becomes the
# command $4 with SITE_KEY (of this process's environment) as its only
# setting beside PATH. Every mount is private to the namespace.
set -eu
c=$1 shared=$2 socket=$3 command=$4
mount --make-rprivate /
# /run of its own: pid files and sockets, and no /run/systemd, so that
# `service` runs the init scripts and never systemctl.
mount -t tmpfs -o mode=755 tmpfs /run
mkdir -p /run/mysqld
: > /run/mysqld/mysqld.sock
mount --bind "$socket" /run/mysqld/mysqld.sock
for pair in fpm:/etc/php/8.2/fpm nginx:/etc/nginx default:/etc/default init.d:/etc/init.d \
        log:/var/log lib-nginx:/var/lib/nginx www:/var/www share:/usr/local/share sbin:/usr/local/sbin; do
    mount --bind "$c/${pair%%:*}" "${pair#*:}"
done
mount --bind "$shared" /mnt
sh "$c/setup.sh"
exec env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin SITE_KEY="$SITE_KEY" "$command"
