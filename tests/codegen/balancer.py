#!/usr/bin/env python3
"""A round-robin balancer on 127.0.0.1 in front of the site's web servers,
as an operator puts one before several servers of one site.

    balancer.py PORT...

Each connection it accepts goes to the next of the servers' ports in turn
(the first to the first), its bytes copied both ways until each side has
closed its half. It listens on a port that the system picks and prints
"balancer listening on 127.0.0.1:PORT" once it does; it runs until it is
stopped. A server that cannot be reached closes the visitor's connection.
"""
import itertools
import socket
import sys
import threading


def pipe(source, target):
    """Copies source to target until source ends, then ends target's half."""
    try:
        while data := source.recv(65536):
            target.sendall(data)
    except OSError:
        pass
    finally:
        try:
            target.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def serve(client, port):
    with client:
        try:
            server = socket.create_connection(("127.0.0.1", port), timeout=30)
        except OSError:
            return
        with server:
            answer = threading.Thread(target=pipe, args=(server, client))
            answer.start()
            pipe(client, server)
            answer.join()


def main():
    ports = itertools.cycle([int(p) for p in sys.argv[1:]])
    listener = socket.create_server(("127.0.0.1", 0))
    print(f"balancer listening on 127.0.0.1:{listener.getsockname()[1]}", flush=True)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client, next(ports)), daemon=True).start()


if __name__ == "__main__":
    main()
