"""The game in headless Chromium, from a local server, driven as a player would: no click first."""
import os
import shutil
import tempfile
import time
import unittest

import board
import page

TICK = 0.4
PATIENCE = 10  # seconds for what should come within a tick or two, on a busy machine


class GameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = page.Server(page.page_folder())
        cls.test_server = page.Server(os.environ['SNAKE_TEST_PAGE'])
        cls.driver = page.start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.close()
        cls.test_server.close()

    def open(self, url=None):
        self.driver.get(url or self.server.url)
        self.seen = []  # the page's pictures fetched so far


    def until(self, what, description, patience=PATIENCE):
        return page.until(self, what, description, patience, 0.05)

    def distinct_pictures(self):
        """The board's pictures as shown, each change once: (time, callbacks so far, rgb).
        Only the pictures not fetched before come from the page, so that a look costs the same
        however long the game has run."""
        self.seen += page.pictures(self.driver, len(self.seen))
        shown = []
        for picture in self.seen:
            if not shown or shown[-1][2] != picture[2]:
                shown.append(picture)
        return shown

    def wait_for_pictures(self, count):
        """Waits until the board has shown `count` pictures; returns `count`."""
        self.until(lambda: len(self.distinct_pictures()) >= count, '%d pictures' % count)
        return count

    def released(self, code):
        """When the page got the last release of the key at `code`, on the pictures' clock."""
        times = [at for at, kind, key_code, _ in page.keys(self.driver)
                 if kind == 'keyup' and key_code == code]
        self.assertTrue(times, 'the page never got the release of ' + code)
        return times[-1]

    def follow(self, count, turn=None, released=None):
        """Checks the first `count` pictures shown against the model: the game left alone, except
        that when `turn` is given, the snake heads that way from the first step shown after the
        release at `released`: the page handles a key before any tick that comes after it.
        Returns the model at the last of them."""
        shown = self.distinct_pictures()[:count]
        game = board.Game()
        self.assertEqual(shown[0][2], game.picture(), 'the first picture is not all white but '
                         + board.describe(shown[0][2]))
        for at, _, rgb in shown[1:]:
            before = game.describe()
            if turn and at > released and game.heading != turn:
                game.heading = turn
                before += ', then %s released' % turn
            game.step()
            if rgb != game.picture():
                self.fail('after %s the board shows %s, not %s' % (
                    before, board.describe(rgb), game.describe()))
        return game

    def test_page_window_and_first_pictures(self):
        self.open()
        shown = self.wait_for_pictures(3)
        self.assertEqual(self.driver.title, 'snake')
        caption = self.driver.find_element('css selector', '.snake-window .snake-caption')
        self.assertEqual(caption.text, 'Form1')
        frame = self.driver.find_element('css selector', '.snake-window').rect
        self.assertEqual((frame['x'], frame['y'], frame['width'], frame['height']),
                         page.MAIN_WINDOW)
        self.follow(shown)

    def press_and_release(self, code, key):
        page.key(self.driver, code, key, True)
        page.key(self.driver, code, key, False)

    def test_maximise_box_fills_the_page_and_gives_it_back(self):
        self.open()
        self.wait_for_pictures(2)
        frame = self.driver.find_element('css selector', '.snake-window')
        canvas = self.driver.find_element('css selector', '.snake-window canvas')
        maximise = self.driver.find_element('css selector', '.snake-window .snake-maximize')
        page_size = self.driver.execute_script(
            'return [document.documentElement.clientWidth, document.documentElement.clientHeight]')
        maximise.click()
        self.until(lambda: frame.rect['width'] == page_size[0], 'the window filling the page')
        self.assertEqual((frame.rect['x'], frame.rect['y'], frame.rect['height']),
                         (0, 0, page_size[1]))
        # The client area grew with it, and the window system paints all of it again.
        self.until(lambda: canvas.get_property('width') > 500, 'a wider client area')
        shown = self.wait_for_pictures(len(self.distinct_pictures()) + 1)
        self.follow(shown)
        corner = self.driver.execute_script(
            'const c = arguments[0]; '
            'return Array.from(c.getContext("2d").getImageData(c.width - 1, c.height - 1, 1, 1)'
            '.data)', canvas)
        self.assertEqual(corner, [0xF0, 0xF0, 0xF0, 0xFF], 'the new corner is not the form\'s')
        maximise.click()
        self.until(lambda: frame.rect['width'] == page.MAIN_WINDOW[2], 'the window given back')
        self.assertEqual((frame.rect['x'], frame.rect['y'], frame.rect['width'],
                          frame.rect['height']), page.MAIN_WINDOW)

    def test_releases_of_arrows_steer(self):
        cases = [
            # code, key, how the snake turns
            ('ArrowDown', 'ArrowDown', 'down'),
            ('ArrowUp', 'ArrowUp', 'up'),
            ('Numpad2', 'ArrowDown', 'down'),  # the keypad with NumLock off
            ('Numpad8', 'ArrowUp', 'up'),
        ]
        for code, key, turn in cases:
            with self.subTest(code=code, key=key):
                self.open()
                self.wait_for_pictures(2)
                # A press alone steers nothing: the model goes straight until the release.
                page.key(self.driver, code, key, True)
                self.wait_for_pictures(len(self.distinct_pictures()) + 1)
                page.key(self.driver, code, key, False)
                shown = self.wait_for_pictures(len(self.distinct_pictures()) + 2)
                self.assertEqual(self.follow(shown, turn, self.released(code)).heading, turn)

    def test_the_board_has_the_keyboard_again_after_another_tab(self):
        self.open()
        game_tab = self.driver.current_window_handle
        self.wait_for_pictures(2)
        self.driver.switch_to.new_window('tab')
        self.assertEqual(self.driver.execute_script('return document.visibilityState'),
                         'visible')
        self.driver.close()
        self.driver.switch_to.window(game_tab)
        # The page was hidden meanwhile, and the game had no keyboard.
        self.assertEqual(self.driver.execute_script('return document.visibilityState'),
                         'visible')
        page.key(self.driver, 'ArrowDown', 'ArrowDown', True)
        page.key(self.driver, 'ArrowDown', 'ArrowDown', False)
        shown = self.wait_for_pictures(len(self.distinct_pictures()) + 2)
        game = self.follow(shown, 'down', self.released('ArrowDown'))
        self.assertEqual(game.heading, 'down')

    def test_other_keys_do_not_steer(self):
        self.open()
        self.wait_for_pictures(2)
        # The keypad with NumLock on gives digits; letters, Space, Tab.
        for code, key in [('Numpad2', '2'), ('Numpad4', '4'), ('KeyS', 's'), ('Space', ' '),
                          ('Tab', 'Tab')]:
            self.press_and_release(code, key)
        self.follow(self.wait_for_pictures(len(self.distinct_pictures()) + 2))

    def test_nothing_runs_between_ticks(self):
        self.open()
        self.wait_for_pictures(2)
        first = self.distinct_pictures()[1]
        time.sleep(8 * TICK)
        shown = self.distinct_pictures()
        ticks = len(shown) - 1 - shown.index(first)
        self.assertGreaterEqual(ticks, 5)
        per_tick = (shown[-1][1] - first[1]) / ticks
        print('timer and animation-frame callbacks per tick: %.2f' % per_tick)
        self.assertLessEqual(per_tick, 2)
        # After the first picture, the whole window, each tick puts on the canvas only the area
        # the window system presented: the board's.
        self.assertEqual(set(page.areas(self.driver)[1:]), {page.BOARD})

    def test_close_box_ends_the_game(self):
        self.open()
        self.wait_for_pictures(2)
        self.driver.find_element('css selector', '.snake-window .snake-close').click()
        status = self.driver.find_element('id', 'status')
        self.until(lambda: status.is_displayed() and status.text, 'the line that says so')
        self.assertEqual(status.text, 'The game has ended. Reload the page to start it again.')
        self.assertEqual(self.driver.find_elements('css selector', '.snake-window'), [])
        shown = page.picture_count(self.driver)
        time.sleep(3 * TICK)
        self.assertEqual(page.picture_count(self.driver), shown, 'the game went on ticking')

    def open_test_build(self):
        """The test build, with its error box up; returns the box."""
        self.open(self.test_server.url)
        return self.until(lambda: self.driver.find_elements('css selector', 'dialog.snake-box'),
                          'the error box')[0]

    def test_error_box_over_the_ticking_game(self):
        box = self.open_test_build()
        self.assertEqual(box.find_element('css selector', '.snake-box-caption').text, 'snake')
        self.assertEqual(box.find_element('css selector', 'p').text, 'Raised by the test build')
        # The game goes on behind the box, and its keys are the box's.
        shown = len(self.distinct_pictures())
        page.key(self.driver, 'ArrowDown', 'ArrowDown', True)
        page.key(self.driver, 'ArrowDown', 'ArrowDown', False)
        self.follow(self.wait_for_pictures(shown + 2))
        box.find_element('css selector', 'button').click()
        self.until(lambda: not self.driver.find_elements('css selector', 'dialog.snake-box'),
                   'the box closed')
        self.follow(self.wait_for_pictures(len(self.distinct_pictures()) + 1))

    def test_close_box_destroys_the_board_once_its_timer_first(self):
        self.open_test_build().find_element('css selector', 'button').click()
        self.driver.get_log('browser')
        self.driver.find_element('css selector', '.snake-window .snake-close').click()
        status = self.driver.find_element('id', 'status')
        self.until(lambda: status.is_displayed() and status.text, 'the line that says so')
        lines = [entry['message'] for entry in self.driver.get_log('browser')]
        # Its timer goes first, so that no tick reaches a board without its picture.
        said = [said for line in lines for said in ['the board\'s timer is destroyed',
                                                     'the board\'s picture is destroyed',
                                                     'the board is destroyed'] if said in line]
        self.assertEqual(said, ['the board\'s timer is destroyed',
                                'the board\'s picture is destroyed', 'the board is destroyed'],
                         lines)

    def test_a_page_that_cannot_load_its_program_says_so(self):
        folder = tempfile.mkdtemp()
        try:
            for name in ['index.html', 'snake.js']:
                shutil.copy(os.path.join(page.page_folder(), name), folder)
            served = page.Server(folder)
            try:
                for url in [served.url, 'file://' + os.path.join(page.page_folder(),
                                                                 'index.html')]:
                    with self.subTest(url=url):
                        self.open(url)
                        status = self.driver.find_element('id', 'status')
                        self.until(lambda: status.is_displayed() and status.text,
                                   'the line that says so')
                        self.assertIn('make play-web', status.text)
            finally:
                served.close()
        finally:
            shutil.rmtree(folder)


if __name__ == '__main__':
    unittest.main()
