// The shapes of phones and tablets that a screen must fit: nothing cut off, no text under 10 of the page's pixels, and
// the guide's hand and what it points at on the screen. A phone held sideways, where the portrait game would be too
// small to read, shows a sign to hold it upright instead, and the game waits under it. Each look leaves a screenshot
// of each shape in the shots' folder.
import path from "node:path";

import { phone as phoneScreen, shotFolder } from "./phone.mjs";

const shapes = [
  { width: 360, height: 640 }, { width: 412, height: 915 }, { width: 430, height: 932 },
  { width: 768, height: 1024 }, { width: 1024, height: 768 }, { width: 1366, height: 1024 },
  { width: 640, height: 360, sideways: true }, { width: 915, height: 412, sideways: true },
  { width: 932, height: 430, sideways: true },
];
const smallestText = 10;

/// The page at this shape, once the game's canvas has followed it and the game has drawn at it.
export async function turnTo(phone, { width, height }) {
  await phone.page.setViewportSize({ width, height });
  await phone.page.waitForFunction(({ width, height }) => {
    const box = Module.canvas.getBoundingClientRect();
    return box.width === width && box.height === height &&
           Module.canvas.width === Math.round(width * devicePixelRatio);
  }, { width, height }, { polling: 50 });
}

/// What is wrong with the screen as it shows at this shape, as sentences; empty when nothing is. A popup that has just
/// opened (the veil of a save) grows into its place: what is wrong at first is looked at again a second later.
async function faults(phone, shape) {
  const found = await faultsNow(phone, shape);
  if (found.length === 0) return found;
  await phone.played(1);
  return faultsNow(phone, shape);
}

async function faultsNow(phone, { width, height }) {
  const found = [];
  const onScreen = ([x, y, w, h]) => x >= -1 && y >= -1 && x + w <= width + 1 && y + h <= height + 1;
  const { items } = await phone.ui();
  for (const item of items) {
    if (item.rect[2] <= 0 || item.rect[3] <= 0) continue;
    if (item.size && item.size < smallestText) found.push(`${item.path} "${item.text}" is ${item.size.toFixed(2)} pixels`);
    if (item.overflow) found.push(`${item.path} "${item.text}" does not fit`);
  }
  const hand = await phone.hand();
  if (hand && hand.cover && !onScreen(hand.cover)) found.push(`the hand, at ${hand.cover.map(Math.round)}, is cut off`);
  if (hand && !onScreen([hand.at.x, hand.at.y, 0, 0])) found.push("what the hand points at is off the screen");
  return found;
}

/// Looks at the screen as it stands in every shape, and leaves a screenshot of each; back at the phone's own shape.
/// Answers what was wrong, each fault as a sentence that begins with the moment.
export async function inEveryShape(phone, moment) {
  const told = [];
  for (const shape of shapes) {
    await turnTo(phone, shape);
    const shot = path.join(shotFolder, `shape-${shape.width}x${shape.height}-${moment}.png`);
    if (shape.sideways) {
      // The game draws no frames under the sign.
      const sign = await phone.page.evaluate(({ width, height }) =>
        Boolean(document.elementFromPoint(width / 2, height / 2)?.closest("#upright")), shape);
      await phone.shot(shot);
      if (!sign) told.push(`${shape.width}x${shape.height}: no sign to hold the phone upright`);
      continue;
    }
    await phone.framesPass(3);
    await phone.shot(shot);
    for (const fault of await faults(phone, shape)) told.push(`${shape.width}x${shape.height}: ${fault}`);
  }
  await turnTo(phone, phoneScreen.viewport);
  await phone.framesPass(3);
  return told.map((fault) => `${moment}, ${fault}`);
}
