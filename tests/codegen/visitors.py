#!/usr/bin/env python3
"""Visitors of the shop's site at once, each from a loopback address of
his own, as visitors behind a balancer reach it from their own machines.

    visitors.py PORT VISITORS ORDERS [GAP]

Visitor i (from 0) sends from 127.0.0.(2 + i): he signs in as Admin
(signin.php, its form sent back), is let into secret.php, then fetches
the order form (form.php) and sends an order, ORDERS times, each request
on a connection of its own, one after the other, each at least GAP
seconds (default 0) after the one before, as a person clicks. Every answer is a line
"ADDRESS METHOD PATH STATUS"; each visitor's last line is "ADDRESS signed
1" when he was let into secret.php, else "ADDRESS signed 0". A request
that gets no answer within 30 s is a line with the status 0.
"""
import http.client
import re
import sys
import threading
import time
import urllib.parse

TOKEN = re.compile(r"name='form_token' value='([0-9a-f]*)'")
FORM_ID = re.compile(r"name='form_name' value='form1'></input>\s*<input type='hidden' name='form_token' "
                     r"value='[^']*'></input>\s*<input type='hidden' name='form_id' value='([0-9a-f]*)'")
lock = threading.Lock()


def say(line):
    with lock:
        print(line, flush=True)


class Visitor:
    def __init__(self, port, address, gap):
        self.port, self.address, self.cookie = port, address, ""
        self.gap, self.last = gap, 0.0

    def request(self, method, path, fields=None):
        """The answer's status and body; the session's cookie kept."""
        time.sleep(max(0.0, self.last + self.gap - time.monotonic()))
        self.last = time.monotonic()
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30, source_address=(self.address, 0))
        headers = {"Cookie": self.cookie} if self.cookie else {}
        body = None
        if fields is not None:
            body = urllib.parse.urlencode(fields)
            headers["Content-Type"] = "application/x-www-form-urlencoded"
        try:
            connection.request(method, "/" + path, body=body, headers=headers)
            answer = connection.getresponse()
            status, text = answer.status, answer.read().decode("utf-8", "replace")
            for name, value in answer.getheaders():
                if name.lower() == "set-cookie":
                    self.cookie = value.split(";")[0]
        except OSError:
            status, text = 0, ""
        finally:
            connection.close()
        say(f"{self.address} {method} {path} {status}")
        return status, text

    def send(self, path, fields):
        """Fetches the page's first form and sends it with the fields."""
        status, page = self.request("GET", path)
        token, form_id = TOKEN.search(page), FORM_ID.search(page)
        if status != 200 or not token or not form_id:
            return 0
        shown = {"form_name": "form1", "form_token": token.group(1), "form_id": form_id.group(1)}
        return self.request("POST", path, {**shown, **fields, "Submit": "Submit"})[0]

    def visit(self, orders, number):
        self.send("signin.php", {"roles": "Admin"})
        status, page = self.request("GET", "secret.php")
        signed = status == 200 and "<h1" in page and "Nur f" in page
        for n in range(orders):
            self.send("form.php", {"name": f"V{number}x{n}", "city": "Berlin", "qty": "1"})
        say(f"{self.address} signed {int(signed)}")


def main():
    port, visitors, orders = (int(a) for a in sys.argv[1:4])
    gap = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
    threads = [threading.Thread(target=Visitor(port, f"127.0.0.{2 + i}", gap).visit, args=(orders, i))
               for i in range(visitors)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()


if __name__ == "__main__":
    main()
