// The door (Door.cpp) for the page's tests: `Module.door`, opened only where a test has set `brackenfellTestDoor`
// before the page runs; a player's page has none. Pixels are the game's, which are the canvas's own; `scale` is how
// many of them make one of the page's.
if (self.brackenfellTestDoor === true) Module.door = (() => {
  const ask = (name, ...words) => {
    const answer = JSON.parse(Module.ccall(name, "string", words.map(() => "string"), words));
    if (answer.error) throw new Error(answer.error);
    return answer;
  };
  const post = (name) => (x, y) => Module.ccall(name, null, ["number", "number"], [x, y]);
  return {
    ui: () => ask("bf_door_ui"),
    item: (path) => ask("bf_door_item", path),
    hand: () => ask("bf_door_hand"),
    tapPixel: (path) => ask("bf_door_tap_pixel", path).at,
    frame: () => Module.ccall("bf_door_frame", "number", [], []),
    clock: () => Module.ccall("bf_door_clock", "number", [], []),
    press: post("bf_door_press"),
    move: post("bf_door_move"),
    release: post("bf_door_release"),
    type: (text) => Module.ccall("bf_door_type", null, ["string"], [text]),
    scale: () => Module.canvas.width / Module.canvas.getBoundingClientRect().width,
  };
})();
