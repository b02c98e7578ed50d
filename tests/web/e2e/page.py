"""The page of the browser's build, served from this machine and opened in headless Chromium.

A recorder added to the page before its own scripts keeps every picture the game puts on a canvas
(the board's area of it) and every key event the page gets, each with its time on the page's clock,
and counts the timer and animation-frame callbacks the page runs.
"""
import base64
import functools
import http.server
import os
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# Where the main window's frame opens on the page, and where the board lies in its client area.
MAIN_WINDOW = (192, 107, 509, 385)
BOARD = (0, 40, 320, 200)

RECORDER = """
(() => {
  window.snakeTest = {pictures: [], keys: [], callbacks: 0};
  // Before the page's own listeners, which are added later to the same place.
  for (const type of ['keydown', 'keyup']) {
    addEventListener(type, (event) => snakeTest.keys.push(
        {at: performance.now(), type: type, code: event.code, key: event.key}), true);
  }
  const counted = (name) => {
    const original = window[name];
    window[name] = function(callback, ...rest) {
      const wrapped = typeof callback === 'function'
          ? function(...args) { snakeTest.callbacks++; return callback.apply(this, args); }
          : callback;
      return original.call(window, wrapped, ...rest);
    };
  };
  ['setTimeout', 'setInterval', 'requestAnimationFrame'].forEach(counted);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    put.apply(this, args);
    const [x, y, w, h] = %s;
    if (this.canvas.width >= x + w && this.canvas.height >= y + h) {
      const bytes = this.getImageData(x, y, w, h).data;
      let text = '';
      for (let i = 0; i < bytes.length; i += 4) {
        text += String.fromCharCode(bytes[i], bytes[i + 1], bytes[i + 2]);
      }
      const [image, left, top] = args;
      snakeTest.pictures.push({at: performance.now(), callbacks: snakeTest.callbacks,
                               rgb: btoa(text), area: [left, top, image.width, image.height]});
    }
  };
})();
""" % (list(BOARD),)


class Server:
    """`folder` over HTTP on 127.0.0.1, on a port of its own, while it lives."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def until(test, what, description, patience, look):
    """What `what` gives once it is true, asked every `look` seconds; `test` fails when
    `patience` seconds pass first."""
    end = time.monotonic() + patience
    while time.monotonic() < end:
        result = what()
        if result:
            return result
        time.sleep(look)
    test.fail('never came: ' + description)


def start_browser(record=True):
    """Headless Chromium; with `record`, every page it opens gets the recorder."""
    options = webdriver.ChromeOptions()
    # As root Chromium needs --no-sandbox.
    for argument in ['--headless=new', '--no-sandbox', '--window-size=1024,768',
                     '--force-device-scale-factor=1']:
        options.add_argument(argument)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    if record:
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': RECORDER})
    return driver


def page_folder():
    return os.environ['SNAKE_WEB_DIR']


def pictures(driver, since=0):
    """The board's pictures shown since the `since`th, as (time, callbacks, rgb bytes)."""
    shown = driver.execute_script('return snakeTest.pictures.slice(arguments[0])', since)
    return [(p['at'], p['callbacks'], base64.b64decode(p['rgb'])) for p in shown]


def picture_count(driver):
    return driver.execute_script('return snakeTest.pictures.length')


def keys(driver):
    """The key events the page got so far, as (time, 'keydown' or 'keyup', code, key)."""
    return [(k['at'], k['type'], k['code'], k['key'])
            for k in driver.execute_script('return snakeTest.keys')]


def areas(driver):
    """The areas put on the canvas so far, as (left, top, width, height)."""
    return [tuple(p['area']) for p in driver.execute_script('return snakeTest.pictures')]


def key(driver, code, key_name, down, key_code=0):
    """A key event as the keyboard sends it: `code` names its place, `key_name` its meaning."""
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
        'type': 'keyDown' if down else 'keyUp', 'code': code, 'key': key_name,
        'windowsVirtualKeyCode': key_code})
