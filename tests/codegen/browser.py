#!/usr/bin/env python3
"""Headless Chromium, driven through ChromeDriver's WebDriver protocol on
127.0.0.1, submits forms of a site as a visitor does.

    browser.py WORKDIR < visits

Each line of visits is a JSON array [url, form, select, value]: the page
at url is opened, the option whose value (as the browser parsed it) is
value is clicked in the select named select of the form whose form_name
is form, and the form's submit button is clicked. One line is printed per
visit: "found refused url options", found 1 when the option was there,
refused 1 when the page answering the submission names an invalid value,
url the address the browser ended on (once the page answering the
submission is loaded: a document other than the one submitted from, whose
loading is complete), options the values of the select's
options in hex (the browser's reading of them), separated by blanks.
Every wait is bounded; ChromeDriver and Chromium are stopped at the end.
"""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync"]

# Finds the option and the submit button of a form by the form's name, in
# the page as the browser parsed it.
FIND = """
const [formName, selectName, value] = arguments;
const form = [...document.querySelectorAll('form')].find(
    f => [...f.querySelectorAll('input')].some(i => i.name === 'form_name' && i.value === formName));
if (!form) return null;
const select = [...form.querySelectorAll('select')].find(s => s.name === selectName);
const options = select ? [...select.options] : [];
return {option: options.find(o => o.value === value) || null,
        submit: form.querySelector('input[type=submit]'),
        values: options.map(o => o.value)};
"""
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
# The document a submission starts from is marked; the answer is a
# document without the mark, fully loaded (a refusal answers on the same
# address, so the address alone does not tell).
MARK = "document.webvlSubmittedFrom = true;"
ANSWERED = "return !document.webvlSubmittedFrom && document.readyState === 'complete';"
ANSWER_SECONDS = 20


def program(name, *paths):
    for p in (*paths, shutil.which(name)):
        if p and os.access(p, os.X_OK):
            return p
    sys.exit(f"{name} is not installed (scripts/install-deps.sh)")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Driver:
    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def call(self, method, path, body=None, timeout=30):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.loads(answer.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"{method} {path}: {e.code} {e.read()[:500]!r}") from None

    def s(self, method, path, body=None, timeout=30):
        return self.call(method, f"/session/{self.session}{path}", body, timeout)


def await_answer(d, what):
    """Polls until the page answering a submission is loaded, at most
    ANSWER_SECONDS; a script error while one document replaces the other is
    asked again."""
    until = time.monotonic() + ANSWER_SECONDS
    last = ""
    while True:
        left = until - time.monotonic()
        if left <= 0:
            sys.exit(f"the submission of {what} was not answered within {ANSWER_SECONDS} s{last}")
        try:
            if d.s("POST", "/execute/sync", {"script": ANSWERED, "args": []}, timeout=max(left, 1)):
                return
        except (RuntimeError, TimeoutError) as e:
            last = f" (last asked: {e})"
        time.sleep(0.05)


def visit(d, url, form, select, value):
    d.s("POST", "/url", {"url": url})
    found = d.s("POST", "/execute/sync", {"script": FIND, "args": [form, select, value]})
    if not found or not found["submit"]:
        return f"0 0 {url}"
    values = " ".join(v.encode().hex() or "-" for v in found["values"])
    if not found["option"]:
        return f"0 0 {url} {values}".rstrip()
    d.s("POST", f"/element/{found['option'][ELEMENT]}/click", {})
    d.s("POST", "/execute/sync", {"script": MARK, "args": []})
    d.s("POST", f"/element/{found['submit'][ELEMENT]}/click", {})
    await_answer(d, f"the form {form} of {url}")
    source = d.s("GET", "/source")
    refused = int("ungültiger Wert" in source)
    return f"1 {refused} {d.s('GET', '/url')} {values}".rstrip()


def main():
    work = sys.argv[1]
    chromium = program("chromium", "/usr/lib/chromium/chromium")
    chromedriver = program("chromedriver", "/usr/bin/chromedriver")
    port = free_port()
    log = open(os.path.join(work, "chromedriver.log"), "w")
    server = subprocess.Popen([chromedriver, f"--port={port}", "--allowed-ips=127.0.0.1"],
                              stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    d = Driver(port)
    try:
        until = time.monotonic() + 20
        while True:
            try:
                if d.call("GET", "/status", timeout=2).get("ready"):
                    break
            except (OSError, RuntimeError):
                pass
            if time.monotonic() > until or server.poll() is not None:
                sys.exit("chromedriver did not start (see chromedriver.log)")
            time.sleep(0.2)
        profile = tempfile.mkdtemp(prefix="chromium-", dir=work)
        options = {"binary": chromium, "args": CHROMIUM_FLAGS + [f"--user-data-dir={profile}"]}
        answer = d.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options,
            "timeouts": {"pageLoad": 20000, "script": 10000, "implicit": 0}}}}, timeout=60)
        d.session = answer["sessionId"]
        for line in sys.stdin:
            if line.strip():
                print(visit(d, *json.loads(line)), flush=True)
    finally:
        if d.session:
            try:
                d.s("DELETE", "", timeout=20)
            except (OSError, RuntimeError):
                pass
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait(10)
        # Whatever Chromium left in the driver's process group.
        try:
            os.killpg(server.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        log.close()


if __name__ == "__main__":
    main()
