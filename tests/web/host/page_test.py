"""The web host alone on a page in headless Chromium (the probe of page/Probe.cpp): the wait, ended
by input and by its deadline with nothing run in between, and the keys, the keypad's by NumLock,
as the page's key events give them. Input is sent as the browser's own, through DevTools."""
import os
import time
import unittest

import page

PATIENCE = 10  # seconds for what should come at once, on a busy machine
LATITUDE = 2000  # milliseconds: a wait that returns any later than this slept through its end
# Where the probe's window opens, and a point of its client area below its 25-pixel title bar.
CLIENT = (192 + 3, 107 + 25)
VK_A, VK_NUMLOCK = 0x41, 0x90


class WaitRound:
    """One wait of the probe: when it began, its deadline (None for none), when it returned, the
    events the host gave after it as (what, values), and the page's timer and animation-frame
    callbacks by the start and by the return."""

    def __init__(self, note):
        self.begun = note['at']
        self.until = None if note['values'][0] < 0 else note['values'][0]
        self.callbacks_before = note['callbacks']
        self.returned = None
        self.callbacks_after = None
        self.events = []


class HostPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = page.Server(os.environ['SNAKE_HOST_PAGE'])
        cls.driver = page.start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.close()

    def until(self, what, description):
        return page.until(self, what, description, PATIENCE, 0.02)

    def open(self, wait):
        self.driver.get('%s?wait=%s' % (self.server.url, wait))

    def rounds(self):
        rounds = []
        for note in self.driver.execute_script('return window.probe || []'):
            if note['what'] == 'wait':
                rounds.append(WaitRound(note))
            elif note['what'] == 'returned':
                rounds[-1].returned = note['at']
                rounds[-1].callbacks_after = note['callbacks']
            else:
                rounds[-1].events.append((note['what'], note['values']))
        return rounds

    def settled(self):
        """Waits until the probe waits and nothing has come for a while, as after its window's
        showing and activation; returns the rounds so far."""
        def quiet():
            before = self.rounds()
            time.sleep(0.3)
            after = self.rounds()
            return after if (before and len(after) == len(before)
                             and after[-1].returned is None) else None
        return self.until(quiet, 'a wait with nothing to end it')

    def callbacks(self):
        return self.driver.execute_script('return snakeTest.callbacks')

    def returned_after(self, count):
        """Waits until the wait begun as round `count` returns; returns that round."""
        def returned():
            rounds = self.rounds()
            if len(rounds) >= count and rounds[count - 1].returned is not None:
                return rounds[count - 1]
            return None
        return self.until(returned, 'the wait returning')

    def test_the_deadline_ends_the_wait_with_one_timer_callback(self):
        self.open('300')
        rounds = self.until(lambda: [r for r in self.rounds() if r.returned is not None
                                     and not r.events][:3] or None, 'waits without input')
        for r in rounds:
            self.assertEqual(r.until, r.begun + 300)
            # The host's clock counts whole milliseconds.
            self.assertGreaterEqual(r.returned, r.until)
            self.assertLess(r.returned, r.until + LATITUDE, 'far too late')
            self.assertEqual(r.callbacks_after - r.callbacks_before, 1,
                             'the page ran more than the timer of the deadline')

    def test_a_deadline_already_passed_returns_at_once(self):
        self.open('-50')
        rounds = self.until(lambda: [r for r in self.rounds() if r.returned is not None][:5]
                            or None, 'waits')
        for r in rounds:
            self.assertLess(r.returned - r.begun, LATITUDE)

    def test_input_ends_the_wait_and_nothing_runs_before(self):
        cases = [
            # the wait's deadline, the input
            ('none', 'key'),
            ('20000', 'key'),
            ('none', 'mouse'),
            ('20000', 'mouse'),
        ]
        for wait, what in cases:
            with self.subTest(wait=wait, input=what):
                self.open(wait)
                count = len(self.settled())
                callbacks = self.callbacks()
                time.sleep(1)
                self.assertEqual(self.rounds()[-1].returned, None)
                self.assertEqual(self.callbacks(), callbacks, 'the page ran code while waiting')
                if what == 'key':
                    page.key(self.driver, 'KeyA', 'a', True, VK_A)
                    sent = [at for at, kind, _, _ in page.keys(self.driver)
                            if kind == 'keydown'][-1]
                    expected = ('key', [1, VK_A, 0, 0])
                else:
                    sent = self.driver.execute_script('return performance.now()')
                    self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                        'type': 'mousePressed', 'x': CLIENT[0] + 10, 'y': CLIENT[1] + 20,
                        'button': 'left', 'clickCount': 1})
                    expected = ('mouse', [0, 10, 20, 0])  # a press at (10, 20)
                r = self.returned_after(count)
                self.assertGreaterEqual(r.returned, int(sent))
                self.assertLess(r.returned, sent + LATITUDE, 'the input did not end the wait')
                self.assertEqual(r.callbacks_after, callbacks, 'the page ran code while waiting')
                self.assertEqual(r.events, [expected])

    def test_a_key_reaches_the_window_before_the_page_hears_it_has_the_keyboard(self):
        self.open('none')
        count = len(self.settled())
        # The page has the keyboard, but its events telling so have not come yet: as the page
        # learns of it, it was hidden last.
        self.driver.execute_script(
            'Object.defineProperty(document, "visibilityState", {get: () => "hidden", '
            'configurable: true}); '
            'document.dispatchEvent(new Event("visibilitychange")); '
            'delete document.visibilityState;')
        self.assertEqual(self.driver.execute_script('return document.visibilityState'), 'visible')
        self.assertEqual(self.returned_after(count).events, [('activate', [0, 0, 0, 0])])
        page.key(self.driver, 'KeyA', 'a', True, VK_A)
        # The window is active again, and then has the key.
        self.returned_after(count + 1)
        time.sleep(0.5)
        self.assertEqual([event for r in self.rounds()[count:] for event in r.events],
                         [('activate', [1, 0, 0, 0]), ('key', [1, VK_A, 0, 0])])

    def test_keys_of_the_keypad_by_numlock(self):
        self.open('none')
        self.settled()
        # As the keyboard gives them: the key's place, its meaning and the platform's code.
        numlock_off = [
            ('Numpad4', 'ArrowLeft', 0x25), ('Numpad8', 'ArrowUp', 0x26),
            ('Numpad6', 'ArrowRight', 0x27), ('Numpad2', 'ArrowDown', 0x28),
            ('Numpad5', 'Clear', 0x0C), ('Numpad7', 'Home', 0x24), ('Numpad1', 'End', 0x23),
            ('Numpad9', 'PageUp', 0x21), ('Numpad3', 'PageDown', 0x22),
            ('Numpad0', 'Insert', 0x2D), ('NumpadDecimal', 'Delete', 0x2E),
        ]
        numlock_on = [
            ('Numpad4', '4', 0x64), ('Numpad8', '8', 0x68), ('Numpad6', '6', 0x66),
            ('Numpad2', '2', 0x62), ('Numpad5', '5', 0x65), ('Numpad0', '0', 0x60),
            ('NumpadDecimal', '.', 0x6E), ('NumpadEnter', 'Enter', 0x0D),
        ]
        numlock = [('NumLock', 'NumLock', VK_NUMLOCK)]
        sent = numlock_off + numlock + numlock_on + numlock + numlock_off[:4]
        for code, key, vk in sent:
            for down in (True, False):
                self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                    'type': 'keyDown' if down else 'keyUp', 'code': code, 'key': key,
                    'windowsVirtualKeyCode': vk, 'location': 0 if code == 'NumLock' else 3})
        expected = [(down, '%#x' % vk) for _, _, vk in sent for down in (1, 0)]

        def given():
            return [(int(values[0]), '%#x' % int(values[1])) for r in self.rounds()
                    for what, values in r.events if what == 'key']
        end = time.monotonic() + PATIENCE
        while len(given()) < len(expected) and time.monotonic() < end:
            time.sleep(0.05)
        self.assertEqual(given(), expected)


if __name__ == '__main__':
    unittest.main()
