#!/usr/bin/env python3
"""The lines of the documents that write a secret into a file a shell reads,
run as they stand by bash and by dash, each file's path a temporary one:

- docs/serving.md's container command, its lines up to `unset SITE_KEY`:
  a key of any bytes the site takes (at least 32: a `$`, quotes, blanks,
  upper-case hex, two-byte characters) read back by dash byte for byte
  from a key file of mode 600 written over one of mode 644; a shorter or
  an empty key refused with a message, the file left as it was;
- docs/model.md's lines that read a password and print its hash: a
  password with blanks at its ends hashed whole, an empty one refused;
- its lines that write the hash (the drop-in's file, over one of mode 644,
  and the container command's line): read back by dash byte for byte;
- the lines that read a secret typed at a terminal (docs/serving.md's
  database password file and its save path's encoder, docs/model.md's
  hash line), run on a pseudo-terminal: the screen shows no piece of what
  is typed, the terminal echoes again after them, the file holds the line.

Prints one line per fault, then the count.

Usage: shell_values_check.py SOURCE-DIR"""
import os
import pty
import select
import stat
import termios
import time
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from doc_steps import code_blocks  # noqa: E402

SHELLS = ("bash", "dash")
KEY_FILE = "/etc/default/php-fpm8.2"
HASH_FILE = "/etc/php/8.2/fpm/club.env"
faults = []


def fault(text):
    faults.append(text)
    print(text)


def block_with(text, needle, where):
    """The one code block with a line holding needle; None, a fault, else."""
    found = [b for b in code_blocks(text) if any(needle in line for line in b)]
    if len(found) != 1:
        fault(f"{where}: want one block with {needle!r}, found {len(found)}")
        return None
    return found[0]


def ours(lines, paths):
    """The lines with each document path replaced by the test's own; no
    other path below /etc stays."""
    text = "\n".join(lines)
    for theirs, mine in paths.items():
        text = text.replace(theirs, mine)
    if "/etc/" in text:
        sys.exit(f"a line names a path the test does not replace: {text}")
    return text


def run(shell, script, env=None, stdin=b""):
    return subprocess.run([shell, "-c", script], input=stdin, capture_output=True, timeout=60,
                          env={"PATH": os.environ["PATH"], **(env or {})})


def typed(shell, script, line):
    """Runs the script on a pseudo-terminal and types the line once the
    terminal's echo is off: what the screen showed, its exit status and
    whether the terminal echoes again after it; None where the echo is
    never turned off (in 20 s)."""
    master, slave = pty.openpty()
    proc = subprocess.Popen([shell, "-c", script], stdin=slave, stdout=slave, stderr=slave,
                            start_new_session=True, env={"PATH": os.environ["PATH"]})
    os.close(slave)
    shown = b""
    try:
        deadline = time.monotonic() + 20
        while termios.tcgetattr(master)[3] & termios.ECHO:
            if time.monotonic() > deadline or proc.poll() is not None:
                proc.kill()
                return None
            if select.select([master], [], [], 0.01)[0]:
                shown += os.read(master, 4096)
        os.write(master, line)
        while select.select([master], [], [], 20)[0]:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the terminal's other end closed
                break
            if not chunk:
                break
            shown += chunk
        status = proc.wait(timeout=20)
        return shown, status, bool(termios.tcgetattr(master)[3] & termios.ECHO)
    finally:
        if proc.poll() is None:
            proc.kill()
        os.close(master)


def pieces(secret, text):
    """The pieces of 4 bytes of the secret that stand in the text."""
    return sorted({secret[i:i + 4] for i in range(len(secret) - 3) if secret[i:i + 4] in text})


def read_back(path, name):
    """The variable name as dash gives it back after reading the file."""
    got = run("dash", f'. "{path}" && printf %s "${name}"')
    return got.stdout if got.returncode == 0 else None


def over_644(path, text=b"old\n"):
    with open(path, "wb") as f:
        f.write(text)
    os.chmod(path, 0o644)


def mode(path):
    st = os.stat(path)
    return f"{stat.S_IMODE(st.st_mode):o} uid {st.st_uid}"


def main(top):
    serving = open(os.path.join(top, "docs/serving.md"), encoding="utf-8").read()
    model = open(os.path.join(top, "docs/model.md"), encoding="utf-8").read()
    if "\n### The club's password\n" not in model:
        sys.exit("docs/model.md: no part \"The club's password\"")
    model = model.split("\n### The club's password\n", 1)[1].split("\n## ", 1)[0]
    command = block_with(serving, "#!/bin/sh", "docs/serving.md") or []
    ends = [i for i, line in enumerate(command) if line.strip() == "unset SITE_KEY"]
    if len(ends) != 1:
        sys.exit("docs/serving.md: the container's command has no line `unset SITE_KEY`")
    key_lines = command[:ends[0]]
    made = block_with(model, "password_hash", "docs/model.md")
    if made is None:
        sys.exit(1)
    dropin = block_with(model, f"> {HASH_FILE}", "docs/model.md")
    container_hash = block_with(model, f">> {KEY_FILE}", "docs/model.md")
    uid = f"uid {os.getuid()}"

    taken = {"hex of step 4": "0123456789abcdef" * 4, "hex of step 4, upper case": "0123456789ABCDEF" * 4,
             "a $, quotes and blanks": " $HOME 'it''s' \"q\" \\ `x` %s * ; end ",
             "32 bytes in 16 characters": "\u00e9" * 16}
    refused = {"empty": "", "31 bytes": "k" * 31, "lower-case hex of 4": "abcd"}
    with tempfile.TemporaryDirectory() as tmp:
        key_file = os.path.join(tmp, "php-fpm8.2")
        script = ours(key_lines, {KEY_FILE: key_file})
        for shell in SHELLS:
            for name, key in taken.items():
                over_644(key_file)
                got = run(shell, script, {"SITE_KEY": key})
                if got.returncode != 0:
                    fault(f"{shell}: the container's command refuses a key of {name}: {got.stderr!r}")
                elif read_back(key_file, "SITE_KEY") != key.encode():
                    fault(f"{shell}: the key file gives back {read_back(key_file, 'SITE_KEY')!r}, not {key!r}")
                elif mode(key_file) != f"600 {uid}":
                    fault(f"{shell}: the key file written over one of mode 644 is {mode(key_file)}")
            for name, key in refused.items():
                over_644(key_file)
                got = run(shell, script, {"SITE_KEY": key})
                if got.returncode == 0 or b"SITE_KEY" not in got.stderr:
                    fault(f"{shell}: the container's command takes a key the site refuses ({name}): {got.stderr!r}")
                elif open(key_file, "rb").read() != b"old\n":
                    fault(f"{shell}: a refused key ({name}) changed the key file")

            # The hash of a password read as it was typed, also in a UTF-8
            # locale with a byte that is not UTF-8 at its end; none of an
            # empty one.
            for password in (b"  open sesame \\n ", b"caf\xe9", b""):
                got = run(shell, "\n".join(made), {"LC_ALL": "C.UTF-8"}, stdin=password + b"\n")
                if password == b"":
                    if got.returncode == 0 or got.stdout.strip():
                        fault(f"{shell}: an empty password gets a hash: {got.stdout!r}")
                    continue
                hashed = got.stdout.decode().strip()
                check = subprocess.run(["php", "-r", "exit(password_verify(stream_get_contents(STDIN), $argv[1]) ? 0 : 1);",
                                        hashed], input=password, timeout=60)
                if got.returncode != 0 or check.returncode != 0:
                    fault(f"{shell}: the hash printed is not that of {password!r}: {got.stdout!r} {got.stderr!r}")

            # The hash written as the document says: read back byte for byte.
            if dropin is None or container_hash is None:
                continue
            hashed = "$2y$10$abcdefghijklmnopqrstuu5Kz.8m6h2Wq9Yt/7Lz3xVb1N0CdEfGh"
            hash_file = os.path.join(tmp, "club.env")
            over_644(hash_file)
            got = run(shell, ours(dropin, {HASH_FILE: hash_file}).replace("'THE_HASH'", f"'{hashed}'"))
            back = read_back(hash_file, "CLUB_PASSWORD_HASH")
            if got.returncode != 0 or back != hashed.encode() or mode(hash_file) != f"600 {uid}":
                fault(f"{shell}: the drop-in's file gives back {back!r}, mode {mode(hash_file)}: {got.stderr!r}")
            over_644(key_file)
            got = run(shell, script + "\n" + ours(container_hash, {KEY_FILE: key_file}),
                      {"SITE_KEY": taken["hex of step 4, upper case"], "CLUB_PASSWORD_HASH": hashed})
            back = read_back(key_file, "CLUB_PASSWORD_HASH")
            if got.returncode != 0 or back != hashed.encode() or mode(key_file) != f"600 {uid}":
                fault(f"{shell}: the container's file gives back the hash {back!r}, mode {mode(key_file)}: {got.stderr!r}")
    # The lines that read a secret typed at a terminal.
    file_lines = block_with(serving, "install -m 600 /dev/null /root/shop-dbpassword", "docs/serving.md")
    encoder = block_with(serving, "sed 's/../%&/g'", "docs/serving.md")
    secret = b"Kx'9 secret $HOME word"
    with tempfile.TemporaryDirectory() as tmp:
        password_file = os.path.join(tmp, "shop-dbpassword")
        for shell in SHELLS:
            for name, lines in (("serving.md's password file", file_lines), ("serving.md's encoder", encoder),
                                ("model.md's hash line", made)):
                if lines is None:
                    continue
                got = typed(shell, ours(lines, {"/root/shop-dbpassword": password_file}), secret + b"\n")
                if got is None:
                    fault(f"{shell}: {name} leaves the terminal's echo on: the password typed stands on the screen")
                    continue
                shown, status, echoes = got
                if status != 0 or pieces(secret, shown) or not echoes:
                    fault(f"{shell}: {name} typed: status {status}, the screen {shown!r}, echo after {echoes}")
            if file_lines is not None and open(password_file, "rb").read() != secret + b"\n":
                fault(f"{shell}: the password file typed holds {open(password_file, 'rb').read()!r}")
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
