#!/usr/bin/env python3
"""One client's requests at full speed, as a flood of the site.

    flood.py PORT ADDRESS SECONDS THREADS

Sends GET /form.php without a cookie to 127.0.0.1:PORT from ADDRESS, each on
a connection of its own, THREADS at once, for SECONDS. Prints the count of
each status ("STATUS:COUNT ..."); 0 counts the requests without an answer.
"""
import collections
import http.client
import socket
import struct
import sys
import threading
import time

port, address, seconds, threads = int(sys.argv[1]), sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
counts = collections.Counter()
lock = threading.Lock()
end = time.monotonic() + seconds


def run():
    while time.monotonic() < end:
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=30, source_address=(address, 0))
        try:
            # Closed with a reset, so that the client's own ports are not
            # held in TIME_WAIT: on one machine those would run out for
            # every program, the balancer's connections among them.
            c.connect()
            c.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            c.request("GET", "/form.php")
            answer = c.getresponse()
            answer.read()
            s = answer.status
        except OSError:
            s = 0
        finally:
            c.close()
        with lock:
            counts[s] += 1


workers = [threading.Thread(target=run) for _ in range(threads)]
for t in workers:
    t.start()
for t in workers:
    t.join()
print(" ".join(f"{k}:{v}" for k, v in sorted(counts.items())), flush=True)
