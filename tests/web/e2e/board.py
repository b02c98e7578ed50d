"""What the board of a fresh run shows, step by step, as a person reads the rules: the snake starts
at (10, 10) to (12, 10) heading right, the first step puts the food at (0, 0), and each step
moves the head one cell. Only the opening of a game is modelled, as in the desktop's end-to-end
suite: a step that would leave the field or reach the food is an error of the test."""

WIDTH, HEIGHT, CELL = 320, 200, 10
WHITE, BLACK, GREEN = b'\xff\xff\xff', b'\x00\x00\x00', b'\x00\x80\x00'
FOOD = (0, 0)
HEADINGS = {'up': (0, -1), 'right': (1, 0), 'down': (0, 1), 'left': (-1, 0)}


class Game:
    def __init__(self):
        self.body = [(10, 10), (11, 10), (12, 10)]  # tail first
        self.heading = 'right'
        self.steps = 0

    def step(self):
        dx, dy = HEADINGS[self.heading]
        head = (self.body[-1][0] + dx, self.body[-1][1] + dy)
        if not (0 <= head[0] < WIDTH // CELL and 0 <= head[1] < HEIGHT // CELL) or head == FOOD:
            raise AssertionError('the test steered the snake out of its opening')
        self.body = self.body[1:] + [head]
        self.steps += 1

    def picture(self):
        """RGB bytes, row after row: white before the first step, then a black field in a green
        frame with the snake and the food green."""
        if self.steps == 0:
            return WHITE * (WIDTH * HEIGHT)
        green = set(self.body) | {FOOD}
        edge = GREEN * WIDTH
        rows = []
        for y in range(HEIGHT // CELL):
            cells = b''.join((GREEN if (x, y) in green else BLACK) * CELL
                             for x in range(WIDTH // CELL))
            rows.append((GREEN + cells[3:-3] + GREEN) * CELL)
        picture = b''.join(rows)
        return edge + picture[WIDTH * 3:-WIDTH * 3] + edge

    def describe(self):
        return 'white' if self.steps == 0 else 'step %d, snake %s' % (self.steps, self.body)


def describe(rgb):
    """The green cells a picture shows, for messages."""
    if rgb == WHITE * (WIDTH * HEIGHT):
        return 'white'
    cells = []
    for y in range(HEIGHT // CELL):
        for x in range(WIDTH // CELL):
            at = ((y * CELL + CELL // 2) * WIDTH + x * CELL + CELL // 2) * 3
            if rgb[at:at + 3] == GREEN:
                cells.append((x, y))
    return 'green cells %s' % cells
