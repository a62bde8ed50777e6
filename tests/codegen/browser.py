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

A line may also be a JSON object:

- {"url": url, "form": form, "choose": [[name, value], ...], "type":
  [[name, text], ...]}: the page at url is opened; in the form whose
  form_name is form the radio button or checkbox named name whose value
  is value, or that option of the select named name, is clicked, and text
  is typed into the field named name; then the form's submit button is
  clicked. The line printed is "found refused url fields": found 0 when a
  form, choice or field was not there, refused and url as above, fields
  each field the form sent as name:value, both in hex ("-" when empty),
  as the browser read them when it submitted (its form data).
- {"url": url, "form": form, "type": [[name, text], ...], "resend": [go,
  resent]}: the page at url is opened, the texts are typed as above and
  the form's submit button is clicked, which returns at once while the
  answer is pending; once the file go exists (at most 60 s) the pending
  sending is stopped as by the browser's Stop button, so the form is still
  shown as typed, and its submit button is clicked again, after which the
  file resent is created. The line printed is "found refused url", as
  above, once the page answering the second sending is loaded. These
  lines use a second session, whose page load strategy is none: no
  command waits for a page's loading (in the first, a click waits until
  its answer is loaded). The sending is stopped by the DevTools command
  Page.stopLoading, the browser's Stop, as ChromeDriver runs no script
  (such as window.stop()) in a page while its sending is pending.
- {"frame": url}: the page at url, which shows one frame, is opened with
  its frame; the line printed is "frame address text": the frame's
  address and the text its document shows, in hex ("-" when empty or
  when the frame shows no document of its own).

ChromeDriver listens on a port it picks and names. Every wait is bounded;
ChromeDriver and Chromium are stopped at the end, also on SIGTERM. Their
temporary folders (ChromeDriver's scoped_dir, Chromium's folder of its
socket) and their home (HOME and the XDG folders) are made in a folder of
the run's own, their TMPDIR, which is removed at the end with whatever a
stopped session left there. It lies in
/tmp itself: Chromium's socket path is at most 107 bytes, which a folder
below the caller's folder or a long $TMPDIR may exceed (Chromium then
ends at once). The host other.example
is 127.0.0.1 to Chromium: the site's pages requested through it come from
another origin.
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--host-resolver-rules=MAP other.example 127.0.0.1"]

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
# Finds the form by its name, the element to click for each choice (a
# radio button or checkbox of that name and value, or that option of the
# select of that name), the field to type into for each text, and the
# submit button.
FIND_FIELDS = """
const [formName, choices, typed] = arguments;
const form = [...document.querySelectorAll('form')].find(
    f => [...f.querySelectorAll('input')].some(i => i.name === 'form_name' && i.value === formName));
if (!form) return null;
const fields = [...form.elements];
const select = f => f instanceof HTMLSelectElement;
const choice = ([name, value]) => fields.flatMap(f =>
    select(f) ? (f.name === name ? [...f.options] : [])
        : ['radio', 'checkbox'].includes(f.type) && f.name === name ? [f] : []).find(o => o.value === value) || null;
return {form: form, clicks: choices.map(choice),
        fields: typed.map(([name]) => fields.find(f => f.name === name && !select(f)) || null),
        submit: form.querySelector('input[type=submit]')};
"""
# What the form sends: its form data, each entry name and value.
FORM_DATA = "return [...new FormData(arguments[0])].map(([name, value]) => [name, String(value)]);"
# The frame's address and the text it shows.
FRAME_TEXT = "return [location.href, document.body ? document.body.innerText : ''];"
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
# The document a submission starts from is marked; the answer is a
# document without the mark, fully loaded (a refusal answers on the same
# address, so the address alone does not tell).
MARK = "document.webvlSubmittedFrom = true;"
ANSWERED = "return !document.webvlSubmittedFrom && document.readyState === 'complete';"
ANSWER_SECONDS = 20
# The document still shows the form it was submitted from, loaded.
SHOWN = "return !!document.webvlSubmittedFrom && document.readyState === 'complete';"
GO_SECONDS = 60
# What ChromeDriver prints once it listens.
STARTED = re.compile(r"ChromeDriver was started successfully on port (\d+)\.")


def program(name, *paths):
    for p in (*paths, shutil.which(name)):
        if p and os.access(p, os.X_OK):
            return p
    sys.exit(f"{name} is not installed (scripts/install-deps.sh)")


class Driver:
    def __init__(self, base, waits=True):
        self.base = base
        self.session = None
        self.waits = waits  # whether ChromeDriver waits for a page's loading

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
    asked again (while a page is pending, ChromeDriver answers a script
    once the page arrives, or with a timeout)."""
    until = time.monotonic() + ANSWER_SECONDS
    last = ""
    while True:
        left = until - time.monotonic()
        if left <= 0:
            sys.exit(f"{what} was not answered within {ANSWER_SECONDS} s{last}")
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
    await_answer(d, f"the submission of the form {form} of {url}")
    source = d.s("GET", "/source")
    refused = int("ungültiger Wert" in source)
    return f"1 {refused} {d.s('GET', '/url')} {values}".rstrip()


def hexed(text):
    return text.encode().hex() or "-"


def open_page(d, url):
    """Opens the page at url; where ChromeDriver does not wait for it, waits
    (bounded) for a document other than the one shown before, loaded."""
    if not d.waits:
        d.s("POST", "/execute/sync", {"script": MARK, "args": []})
    d.s("POST", "/url", {"url": url})
    if not d.waits:
        await_answer(d, f"the page {url}")


def fill(d, url, form, choose, type):
    """Opens the page at url and fills its form named form: clicks the
    choices, types the texts. Returns what FIND_FIELDS found, or None when
    a form, choice or field is not there."""
    open_page(d, url)
    found = d.s("POST", "/execute/sync", {"script": FIND_FIELDS, "args": [form, choose, type]})
    if not found or not found["submit"] or None in found["clicks"] or None in found["fields"]:
        return None
    for element in found["clicks"]:
        d.s("POST", f"/element/{element[ELEMENT]}/click", {})
    for element, (name, text) in zip(found["fields"], type):
        d.s("POST", f"/element/{element[ELEMENT]}/clear", {})
        d.s("POST", f"/element/{element[ELEMENT]}/value", {"text": text})
    return found


def visit_form(d, url, form, choose=(), type=()):
    found = fill(d, url, form, choose, type)
    if not found:
        return f"0 0 {url}"
    sent = d.s("POST", "/execute/sync", {"script": FORM_DATA, "args": [found["form"]]})
    d.s("POST", "/execute/sync", {"script": MARK, "args": []})
    d.s("POST", f"/element/{found['submit'][ELEMENT]}/click", {})
    await_answer(d, f"the submission of the form {form} of {url}")
    refused = int("ungültiger Wert" in d.s("GET", "/source"))
    fields = " ".join(f"{hexed(name)}:{hexed(value)}" for name, value in sent)
    return f"1 {refused} {d.s('GET', '/url')} {fields}".rstrip()


def await_file(path, what):
    """Polls until the file at path exists, at most GO_SECONDS."""
    until = time.monotonic() + GO_SECONDS
    while not os.path.exists(path):
        if time.monotonic() >= until:
            sys.exit(f"{path} did not appear within {GO_SECONDS} s after {what}")
        time.sleep(0.05)


def visit_resent(d, url, form, type, go, resent):
    """Sends the form, stops the sending while it is pending once go exists,
    sends the form as still shown again and creates resent. d is a session
    that does not wait for pages, so neither click waits for the answer."""
    found = fill(d, url, form, (), type)
    if not found:
        return f"0 0 {url}"
    what = f"the form {form} of {url}"
    d.s("POST", "/execute/sync", {"script": MARK, "args": []})
    d.s("POST", f"/element/{found['submit'][ELEMENT]}/click", {})
    await_file(go, f"the submission of {what}")
    # What the Stop button does: the pending page is dropped, the shown one stays.
    d.s("POST", "/goog/cdp/execute", {"cmd": "Page.stopLoading", "params": {}})
    try:
        shown = d.s("POST", "/execute/sync", {"script": SHOWN, "args": []})
    except RuntimeError as e:
        sys.exit(f"the submission of {what} was not stopped: {e}")
    if not shown:
        sys.exit(f"the submission of {what} was answered before it was stopped")
    d.s("POST", f"/element/{found['submit'][ELEMENT]}/click", {})
    open(resent, "a").close()
    await_answer(d, f"the second submission of {what}")
    refused = int("ungültiger Wert" in d.s("GET", "/source"))
    return f"1 {refused} {d.s('GET', '/url')}"


def visit_frame(d, url):
    # The page is loaded once its frame is.
    d.s("POST", "/url", {"url": url})
    d.s("POST", "/frame", {"id": 0})
    try:
        address, shown = d.s("POST", "/execute/sync", {"script": FRAME_TEXT, "args": []})
    except RuntimeError:  # no document of its own to run a script in
        address, shown = "", ""
    d.s("POST", "/frame/parent", {})
    return f"frame {hexed(address)} {hexed(shown)}"


def run(sessions, line):
    """Visits as line says; sessions(waits) is the session to use."""
    v = json.loads(line)
    if isinstance(v, list):
        return visit(sessions(True), *v)
    if "frame" in v:
        return visit_frame(sessions(True), v["frame"])
    if "resend" in v:
        return visit_resent(sessions(False), v["url"], v["form"], v.get("type", ()), *v["resend"])
    return visit_form(sessions(True), v["url"], v["form"], v.get("choose", ()), v.get("type", ()))


def text(path):
    with open(path, errors="replace") as f:
        return f.read()


def stop(server):
    """Stops ChromeDriver and whatever Chromium left in its process group."""
    server.terminate()
    try:
        server.wait(10)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait(10)
    try:
        os.killpg(server.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def own_home(tmp):
    """The environment of ChromeDriver and Chromium: TMPDIR tmp, and a home
    of their own in it (HOME and the XDG folders), which the run's end
    removes with tmp: Chromium makes its configuration, cache and crash
    reports' folders in its home."""
    home = os.path.join(tmp, "home")
    runtime = os.path.join(tmp, "runtime")
    os.mkdir(home, 0o700)
    os.mkdir(runtime, 0o700)
    return dict(os.environ, TMPDIR=tmp, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                XDG_STATE_HOME=os.path.join(home, ".local", "state"), XDG_RUNTIME_DIR=runtime)


def start_driver(chromedriver, work, tmp):
    """Starts ChromeDriver, its and Chromium's temporary folder and home in
    tmp (own_home), and waits for its word, the port it listens on, then for it to answer
    ready there while its process still runs. One that ends first is
    started again, at most three times; one that is not ready within 20 s
    is stopped. Either way the run fails with what it printed. Returns the
    server and the driver."""
    path = os.path.join(work, "chromedriver.log")
    env = own_home(tmp)
    printed = []
    for _ in range(3):
        with open(path, "w") as log:
            server = subprocess.Popen([chromedriver, "--port=0", "--allowed-ips=127.0.0.1"],
                                      env=env, stdout=log, stderr=subprocess.STDOUT,
                                      start_new_session=True)
        until = time.monotonic() + 20
        d = None
        while server.poll() is None and time.monotonic() < until:
            if d is None and (started := STARTED.search(text(path))):
                d = Driver(f"http://127.0.0.1:{started[1]}")
            try:
                if d and d.call("GET", "/status", timeout=2).get("ready") and server.poll() is None:
                    return server, d
            except (OSError, RuntimeError):
                pass
            time.sleep(0.1)
        ended = server.poll() is not None
        stop(server)
        if not ended:
            sys.exit(f"chromedriver was not ready within 20 s; it printed:\n{text(path)}")
        printed.append(text(path))
    sys.exit("chromedriver ended before it was ready, three times; it printed:\n" + "\n".join(printed))


def open_session(driver, chromium, work, waits):
    """A new session of driver with its own Chromium; one that does not
    wait has the page load strategy none: no command waits for a page's
    loading."""
    d = Driver(driver.base, waits)
    profile = tempfile.mkdtemp(prefix="chromium-", dir=work)
    options = {"binary": chromium, "args": CHROMIUM_FLAGS + [f"--user-data-dir={profile}"]}
    answer = d.call("POST", "/session", {"capabilities": {"alwaysMatch": {
        "browserName": "chrome", "goog:chromeOptions": options,
        "pageLoadStrategy": "normal" if waits else "none",
        "timeouts": {"pageLoad": 20000, "script": 10000, "implicit": 0}}}}, timeout=60)
    d.session = answer["sessionId"]
    return d


def main():
    work = sys.argv[1]
    chromium = program("chromium", "/usr/lib/chromium/chromium")
    chromedriver = program("chromedriver", "/usr/bin/chromedriver")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("browser.py: terminated"))
    tmp = tempfile.mkdtemp(prefix="webvl-chromium-", dir="/tmp")
    try:
        drive(chromedriver, chromium, work, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def drive(chromedriver, chromium, work, tmp):
    """Runs the visits of the lines read with ChromeDriver and its
    Chromium, their temporary folders in tmp."""
    server, d = start_driver(chromedriver, work, tmp)
    opened = {}

    def sessions(waits):
        if waits not in opened:
            opened[waits] = open_session(d, chromium, work, waits)
        return opened[waits]

    try:
        for line in sys.stdin:
            if line.strip():
                print(run(sessions, line), flush=True)
    finally:
        for session in opened.values():
            try:
                session.s("DELETE", "", timeout=20)
            except (OSError, RuntimeError):
                pass
        stop(server)


if __name__ == "__main__":
    main()
