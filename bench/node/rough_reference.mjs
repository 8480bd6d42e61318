// The reference side of whiteboard_bench: times the hand-drawn stroke library rough.js
// generating shapes (no drawing), each kind in five turns of at least the given seconds after a
// warm-up, the kinds taking turns (so a change of load on a shared machine meets all of them); the
// fastest turn counts, as our side takes its fastest repetition.
// Prints one line of JSON: the library and node versions, shapes per second of CPU time per kind
// (as our side is timed: on a shared machine the wall clock mostly measures the neighbours), once
// for all of node's threads (its garbage collector works beside the script on threads of its
// own: part of what making the shapes costs) and once for the script's thread alone, and the
// clock that was read for the latter.
//   node rough_reference.mjs <minimum seconds>
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import rough from 'roughjs';

const require = createRequire(import.meta.url);
const seconds = Number(process.argv[2] ?? 1);
const generator = rough.generator();

// The same sizes as the board's own shapes in the bench: lines 40 to 300 long, boxes 200 × 80.
const kinds = {
  line: (i) => generator.line(10, 10 + (i % 7), 50 + (i % 250), 40 + (i % 5)),
  rectangle: (i) => generator.rectangle(20 + (i % 5), 30, 200, 80),
  ellipse: (i) => generator.ellipse(120 + (i % 5), 70, 200, 80),
  path: (i) => generator.path(`M${10 + (i % 5)} 10 L200 40 Q250 120 300 60 L320 140`),
  // The board's arrow as rough.js would draw it: its shaft and the two strokes of its head.
  arrow: (i) => {
    const ax = 10, ay = 10 + (i % 7), bx = 120 + (i % 100), by = 40;
    const length = Math.hypot(bx - ax, by - ay);
    const ux = (bx - ax) / length, uy = (by - ay) / length;
    const backX = bx - 8 * ux, backY = by - 8 * uy;
    return [
      generator.line(ax, ay, bx, by),
      generator.line(backX - 4.96 * uy, backY + 4.96 * ux, bx, by),
      generator.line(bx, by, backX + 4.96 * uy, backY - 4.96 * ux),
    ];
  },
};

// Seconds this thread has run: the first field of Linux's schedstat is its time on a processor in
// nanoseconds. Elsewhere the wall clock stands in.
let clock = 'thread CPU time';
function cpuSeconds() {
  try {
    return Number(readFileSync('/proc/thread-self/schedstat', 'utf8').split(' ')[0]) / 1e9;
  } catch {
    clock = 'wall clock';
    return Number(process.hrtime.bigint()) / 1e9;
  }
}

// Seconds every thread of the process has run.
function processSeconds() {
  const used = process.cpuUsage();
  return (used.user + used.system) / 1e6;
}

function rates(make) {
  let count = 0;
  const start = process.hrtime.bigint();
  const startCpu = cpuSeconds();
  const startProcess = processSeconds();
  while (Number(process.hrtime.bigint() - start) / 1e9 < seconds) {
    for (let i = 0; i < 1000; ++i)
      make(count + i);
    count += 1000;
  }
  return { all: count / (processSeconds() - startProcess), thread: count / (cpuSeconds() - startCpu) };
}

const perSecond = {};
const perThreadSecond = {};
for (const make of Object.values(kinds)) {
  for (let i = 0; i < 2000; ++i)
    make(i);
}
for (let turn = 0; turn < 5; ++turn) {
  for (const [name, make] of Object.entries(kinds)) {
    const { all, thread } = rates(make);
    perSecond[name] = Math.max(perSecond[name] ?? 0, all);
    perThreadSecond[name] = Math.max(perThreadSecond[name] ?? 0, thread);
  }
}
console.log(JSON.stringify({
  library: `roughjs ${require('roughjs/package.json').version}`,
  node: process.version,
  perSecond,
  perThreadSecond,
  clock,
}));
