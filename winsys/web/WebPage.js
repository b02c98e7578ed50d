// The page side of the browser's host: the windows drawn on the page, the events the page gives
// them, the wait, and the error box. WebHost.cpp calls the functions below; they keep what they
// know in SnakePage. Sizes and places are in the window system's pixels, which the page shows as
// whole device pixels each.
mergeInto(LibraryManager.library, {
    $SnakePage: {
        script: '',       // the address of the program's script
        opened: false,
        events: [],       // waiting for the host to take them
        windows: {},      // by host window: {frame, title, canvas, context, outer, margins, ...}
        shown: [],        // the shown windows, the one with the keyboard last
        active: 0,        // the window that has the keyboard, 0 for none
        boxes: [],        // the error boxes that are up, the innermost last
        wake: null,       // ends the wait that is going on
        timer: 0,
        lastBox: 0,
        // The look of the windows and the box; where things go, the code below says.
        style: `
            .snake-window { background: #d4d0c8; box-shadow: inset 0 0 0 1px #808080;
                            font: 12px sans-serif; user-select: none; }
            .snake-title { display: flex; align-items: center; background: #24457a;
                           color: #fff; font-weight: bold; overflow: hidden; }
            .snake-caption { flex: 1; padding-left: 4px; white-space: nowrap; }
            .snake-title button { height: 80%; aspect-ratio: 1.15; margin-right: 2px; padding: 0;
                                  font-size: inherit; line-height: 1; background: #d4d0c8;
                                  border: 1px outset #fff; }
            .snake-box { font: 13px sans-serif; padding: 0; border: 1px solid #808080;
                         min-width: 240px; }
            .snake-box-caption { background: #24457a; color: #fff; font-weight: bold;
                                 padding: 3px 6px; }
            .snake-box p { margin: 16px; white-space: pre-wrap; }
            .snake-box form { text-align: center; margin: 0 0 12px; }
            .snake-box button { min-width: 75px; }`,

        // CSS pixels per pixel of the window system: a whole number of device pixels.
        Scale: function() {
            const ratio = window.devicePixelRatio || 1;
            return Math.max(1, Math.round(ratio)) / ratio;
        },

        Queue: function(event) {
            SnakePage.events.push(event);
            SnakePage.Wake();
        },

        // Ends the wait going on, if what it waits for has come.
        Wake: function() {
            if (SnakePage.wake) {
                SnakePage.wake(false);
            }
        },

        // The window with the keyboard gives it to `id` (0: to none).
        Activate: function(id) {
            if (SnakePage.active === id) {
                return;
            }
            if (SnakePage.active) {
                SnakePage.Queue({kind: 3, window: SnakePage.active, active: 0});
            }
            SnakePage.active = id;
            if (id) {
                SnakePage.Queue({kind: 3, window: id, active: 1});
            }
        },

        // The window the page shows with the keyboard, while the page itself has it.
        ActivateTop: function() {
            const hasKeyboard = document.visibilityState === 'visible' && document.hasFocus();
            const top = SnakePage.shown[SnakePage.shown.length - 1] || 0;
            SnakePage.Activate(hasKeyboard ? top : 0);
        },

        Place: function(w) {
            const s = SnakePage.Scale();
            const outer = w.maximized ? SnakePage.PageBounds() : w.outer;
            const m = w.margins;
            const width = outer.right - outer.left;
            const height = outer.bottom - outer.top;
            const clientWidth = Math.max(0, width - m.left - m.right);
            const clientHeight = Math.max(0, height - m.top - m.bottom);
            Object.assign(w.frame.style, {
                left: outer.left * s + 'px', top: outer.top * s + 'px',
                width: width * s + 'px', height: height * s + 'px'});
            Object.assign(w.title.style, {
                left: m.left * s + 'px', top: m.left * s + 'px',
                width: clientWidth * s + 'px', height: (m.top - 2 * m.left) * s + 'px',
                fontSize: Math.round((m.top - 2 * m.left) * 0.6) * s + 'px'});
            Object.assign(w.canvas.style, {
                left: m.left * s + 'px', top: m.top * s + 'px',
                width: clientWidth * s + 'px', height: clientHeight * s + 'px'});
            if (w.canvas.width !== clientWidth || w.canvas.height !== clientHeight) {
                // A canvas of a new size is blank: the window system shows its pixels again.
                w.canvas.width = clientWidth;
                w.canvas.height = clientHeight;
                return true;
            }
            return false;
        },

        // The whole page, in the window system's pixels.
        PageBounds: function() {
            const s = SnakePage.Scale();
            return {left: 0, top: 0, right: Math.floor(document.documentElement.clientWidth / s),
                    bottom: Math.floor(document.documentElement.clientHeight / s)};
        },

        Resized: function(id) {
            const w = SnakePage.windows[id];
            SnakePage.Place(w);
            SnakePage.Queue({kind: 5, window: id, width: w.canvas.width, height: w.canvas.height,
                             state: w.maximized ? 2 : 1});
        },

        OnKey: function(event) {
            // A box that is up takes the keys, as the page's own dialogs do.
            if (SnakePage.boxes.length) {
                return;
            }
            // Only a page with the keyboard gets keys, and its first keys may come before the
            // focus and visibility events that would have told the page so.
            if (!SnakePage.active) {
                SnakePage.Activate(SnakePage.shown[SnakePage.shown.length - 1] || 0);
                if (!SnakePage.active) {
                    return;
                }
            }
            // The game's keys move nothing on the page; Tab stays in the game.
            if (['Tab', 'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'].includes(event.key)) {
                event.preventDefault();
            }
            SnakePage.Queue({kind: 1, window: SnakePage.active, down: event.type === 'keydown' ? 1 : 0,
                             flags: (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                                    (event.altKey ? 4 : 0) | (event.repeat ? 8 : 0),
                             text: event.code + '\n' + event.key});
        },

        OnMouse: function(id, event) {
            if (SnakePage.boxes.length) {
                return;
            }
            const w = SnakePage.windows[id];
            const s = SnakePage.Scale();
            const box = w.canvas.getBoundingClientRect();
            const x = Math.floor((event.clientX - box.left) / s);
            const y = Math.floor((event.clientY - box.top) / s);
            let action = 2;
            if (event.type === 'pointerdown') {
                if (event.button !== 0) {
                    return;
                }
                // A held scroll bar follows the mouse out of the window.
                w.canvas.setPointerCapture(event.pointerId);
                action = 0;
            } else if (event.type === 'pointerup') {
                if (event.button !== 0) {
                    return;
                }
                action = 1;
            }
            SnakePage.Queue({kind: 2, window: id, action: action, x: x, y: y, wheel: 0, shift: 0});
        },

        OnWheel: function(id, event) {
            event.preventDefault();
            if (SnakePage.boxes.length) {
                return;
            }
            const w = SnakePage.windows[id];
            const s = SnakePage.Scale();
            const box = w.canvas.getBoundingClientRect();
            const sideways = event.shiftKey || Math.abs(event.deltaX) > Math.abs(event.deltaY);
            const delta = sideways && !event.shiftKey ? -event.deltaX : -event.deltaY;
            const notches = Math.sign(delta) * Math.max(1, Math.round(Math.abs(delta) / 100));
            if (delta !== 0) {
                SnakePage.Queue({kind: 2, window: id, action: 3,
                                 x: Math.floor((event.clientX - box.left) / s),
                                 y: Math.floor((event.clientY - box.top) / s),
                                 wheel: notches, shift: sideways ? 1 : 0});
            }
        },

        // A button of the title bar that never takes the keyboard from the game.
        Button: function(label, name, onClick) {
            const button = document.createElement('button');
            button.type = 'button';
            button.tabIndex = -1;
            button.textContent = label;
            button.title = name;
            button.setAttribute('aria-label', name);
            button.className = 'snake-' + name.toLowerCase();
            button.addEventListener('mousedown', (event) => event.preventDefault());
            button.addEventListener('click', onClick);
            return button;
        },
    },
    $SnakePage__postset: 'SnakePage.script = typeof document != "undefined" && document.currentScript ? document.currentScript.src : "";',

    snake_page_open__deps: ['$SnakePage'],
    snake_page_open: function() {
        if (typeof document == 'undefined' || !document.body) {
            return 0;
        }
        if (!SnakePage.opened) {
            SnakePage.opened = true;
            const style = document.createElement('style');
            style.textContent = SnakePage.style;
            document.head.appendChild(style);
            addEventListener('keydown', SnakePage.OnKey, true);
            addEventListener('keyup', SnakePage.OnKey, true);
            // Another tab or another program took the keyboard, or gave it back.
            document.addEventListener('visibilitychange', SnakePage.ActivateTop);
            addEventListener('focus', SnakePage.ActivateTop);
            addEventListener('blur', SnakePage.ActivateTop);
            addEventListener('resize', () => {
                for (const id in SnakePage.windows) {
                    if (SnakePage.windows[id].maximized) {
                        SnakePage.Resized(+id);
                    }
                }
            });
        }
        return 1;
    },

    snake_page_script__deps: ['$SnakePage'],
    snake_page_script: function(buffer, size) {
        stringToUTF8(SnakePage.script, buffer, size);
    },

    // Gives the page back to the browser until `delay` milliseconds have passed (when not
    // negative), an event comes (when `events`), or the box `box` has closed (when not 0);
    // returns at once when that has happened already.
    snake_page_wait__deps: ['$SnakePage'],
    snake_page_wait: function(delay, box, events) {
        const over = () => (events && SnakePage.events.length > 0) ||
                           (box !== 0 && !SnakePage.boxes.includes(box));
        // Asyncify calls this again to come back from the wait, so only handleSleep decides.
        return Asyncify.handleSleep((wakeUp) => {
            if (over()) {
                wakeUp();
                return;
            }
            SnakePage.wake = (timedOut) => {
                if (timedOut || over()) {
                    SnakePage.wake = null;
                    clearTimeout(SnakePage.timer);
                    wakeUp();
                }
            };
            if (delay >= 0) {
                SnakePage.timer = setTimeout(() => SnakePage.wake(true), delay);
            }
        });
    },

    // The next event into `fields` (kind, window and up to five numbers) and its text into
    // `text`; its kind, or 0 when none waits.
    snake_page_next_event__deps: ['$SnakePage'],
    snake_page_next_event: function(fields, text, size) {
        const event = SnakePage.events.shift();
        if (!event) {
            return 0;
        }
        const numbers = [event.kind, event.window];
        switch (event.kind) {
            case 1: numbers.push(event.down, event.flags); break;
            case 2: numbers.push(event.action, event.x, event.y, event.wheel, event.shift); break;
            case 3: numbers.push(event.active); break;
            case 5: numbers.push(event.width, event.height, event.state); break;
        }
        numbers.forEach((value, i) => { HEAP32[(fields >> 2) + i] = value; });
        stringToUTF8(event.text || '', text, size);
        return event.kind;
    },

    snake_page_create_window__deps: ['$SnakePage'],
    snake_page_create_window: function(id, left, top, right, bottom, caption, title, margins,
                                       maximizeBox) {
        document.title = UTF8ToString(title);
        const m = {left: HEAP32[margins >> 2], top: HEAP32[(margins >> 2) + 1],
                   right: HEAP32[(margins >> 2) + 2], bottom: HEAP32[(margins >> 2) + 3]};
        const frame = document.createElement('div');
        frame.className = 'snake-window';
        frame.hidden = true;
        frame.style.position = 'absolute';
        const bar = document.createElement('div');
        bar.className = 'snake-title';
        bar.style.position = 'absolute';
        const text = document.createElement('span');
        text.className = 'snake-caption';
        text.textContent = UTF8ToString(caption);
        bar.appendChild(text);
        const canvas = document.createElement('canvas');
        canvas.className = 'snake-client';
        canvas.style.position = 'absolute';
        // Each pixel a block of whole device pixels, never smoothed; no focus ring over it.
        canvas.style.imageRendering = 'pixelated';
        canvas.style.outline = 'none';
        canvas.style.touchAction = 'none';
        const w = {frame: frame, title: bar, caption: text, canvas: canvas, margins: m,
                   outer: {left: left, top: top, right: right, bottom: bottom}, maximized: false,
                   context: canvas.getContext('2d', {alpha: false})};
        if (maximizeBox) {
            bar.appendChild(SnakePage.Button('\u25a1', 'Maximize', () => {
                w.maximized = !w.maximized;
                SnakePage.Resized(id);
            }));
        }
        bar.appendChild(SnakePage.Button('\u2715', 'Close', () => {
            if (!SnakePage.boxes.length) {
                SnakePage.Queue({kind: 4, window: id});
            }
        }));
        for (const type of ['pointerdown', 'pointerup', 'pointermove']) {
            canvas.addEventListener(type, (event) => SnakePage.OnMouse(id, event));
        }
        canvas.addEventListener('wheel', (event) => SnakePage.OnWheel(id, event),
                                {passive: false});
        frame.appendChild(bar);
        frame.appendChild(canvas);
        document.body.appendChild(frame);
        SnakePage.windows[id] = w;
        SnakePage.Place(w);
    },

    // state: 0 hidden, 1 normal, 2 maximised, 3 minimised (hidden: the page has no task bar).
    snake_page_show_window__deps: ['$SnakePage'],
    snake_page_show_window: function(id, state) {
        const w = SnakePage.windows[id];
        const visible = state === 1 || state === 2;
        SnakePage.shown = SnakePage.shown.filter((shown) => shown !== id);
        if (visible) {
            SnakePage.shown.push(id);
            w.frame.style.zIndex = String(SnakePage.shown.length);
        }
        w.frame.hidden = !visible;
        if (visible && w.maximized !== (state === 2)) {
            w.maximized = state === 2;
            SnakePage.Resized(id);
        }
        SnakePage.ActivateTop();
    },

    snake_page_set_bounds__deps: ['$SnakePage'],
    snake_page_set_bounds: function(id, left, top, right, bottom) {
        const w = SnakePage.windows[id];
        w.outer = {left: left, top: top, right: right, bottom: bottom};
        if (SnakePage.Place(w)) {
            SnakePage.Queue({kind: 6, window: id});
        }
    },

    snake_page_set_caption__deps: ['$SnakePage'],
    snake_page_set_caption: function(id, caption) {
        SnakePage.windows[id].caption.textContent = UTF8ToString(caption);
    },

    // `pixels`: the area's RGBA bytes, row after row.
    snake_page_present__deps: ['$SnakePage'],
    snake_page_present: function(id, pixels, left, top, width, height) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        SnakePage.windows[id].context.putImageData(new ImageData(bytes, width, height), left, top);
    },

    snake_page_destroy_window__deps: ['$SnakePage'],
    snake_page_destroy_window: function(id) {
        SnakePage.windows[id].frame.remove();
        delete SnakePage.windows[id];
        SnakePage.shown = SnakePage.shown.filter((shown) => shown !== id);
        SnakePage.ActivateTop();
    },

    // Shows a modal box over the page; returns its number, which the wait takes.
    snake_page_show_box__deps: ['$SnakePage'],
    snake_page_show_box: function(caption, text) {
        const id = ++SnakePage.lastBox;
        const dialog = document.createElement('dialog');
        dialog.className = 'snake-box';
        const title = document.createElement('div');
        title.className = 'snake-box-caption';
        title.textContent = UTF8ToString(caption);
        const message = document.createElement('p');
        message.textContent = UTF8ToString(text);
        const form = document.createElement('form');
        form.method = 'dialog';
        const ok = document.createElement('button');
        ok.textContent = 'OK';
        form.appendChild(ok);
        dialog.append(title, message, form);
        dialog.addEventListener('close', () => {
            dialog.remove();
            SnakePage.boxes = SnakePage.boxes.filter((box) => box !== id);
            SnakePage.ActivateTop();
            SnakePage.Wake();
        });
        document.body.appendChild(dialog);
        SnakePage.boxes.push(id);
        SnakePage.Activate(0);
        dialog.showModal();
        return id;
    },

    snake_page_box_is_up__deps: ['$SnakePage'],
    snake_page_box_is_up: function(box) {
        return SnakePage.boxes.includes(box) ? 1 : 0;
    },
});
