// The reference side of sse_bench: times eventsource-parser over the stream the bench wrote, in
// the same chunks, decoded with a streaming TextDecoder as a fetch body is, and again from the
// chunks' text decoded beforehand. Prints one line of JSON: the events and UTF-16 code units of
// data it saw and the mean seconds per pass, for each way.
//   node sse_reference.mjs <stream file> <chunk bytes> <minimum seconds>
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createParser } from 'eventsource-parser';

const [file, chunkArg, secondsArg] = process.argv.slice(2);
const bytes = readFileSync(file);
const chunkSize = Number(chunkArg);
const chunks = [];
for (let i = 0; i < bytes.length; i += chunkSize)
  chunks.push(bytes.subarray(i, i + chunkSize));

function parse(feedAll) {
  let events = 0;
  let units = 0;
  const parser = createParser({
    onEvent(event) {
      events += 1;
      units += event.data.length;
    },
  });
  feedAll(parser);
  parser.reset({ consume: true });
  return { events, units };
}

// From the bytes, as a fetch body arrives.
function fromBytes(parser) {
  const decoder = new TextDecoder();
  for (const chunk of chunks)
    parser.feed(decoder.decode(chunk, { stream: true }));
  parser.feed(decoder.decode());
}

// From the same chunks decoded beforehand: the parser's own share of the work.
const textDecoder = new TextDecoder();
const texts = chunks.map((chunk) => textDecoder.decode(chunk, { stream: true }));
function fromText(parser) {
  for (const text of texts)
    parser.feed(text);
}

// Mean seconds per pass after warm-up passes that let the JIT settle.
function time(feedAll) {
  for (let i = 0; i < 5; ++i)
    parse(feedAll);
  const minimumNs = BigInt(Math.round(Number(secondsArg) * 1e9));
  const start = process.hrtime.bigint();
  let passes = 0;
  let elapsed = 0n;
  let seen;
  do {
    seen = parse(feedAll);
    passes += 1;
    elapsed = process.hrtime.bigint() - start;
  } while (elapsed < minimumNs);
  return { ...seen, secondsPerPass: Number(elapsed) / 1e9 / passes };
}

const bytesRun = time(fromBytes);
const textRun = time(fromText);
const { version } = createRequire(import.meta.url)('eventsource-parser/package.json');
console.log(JSON.stringify({
  parser: `eventsource-parser ${version}`,
  node: process.version,
  events: bytesRun.events,
  units: bytesRun.units,
  secondsPerPass: bytesRun.secondsPerPass,
  textEvents: textRun.events,
  textUnits: textRun.units,
  textSecondsPerPass: textRun.secondsPerPass,
}));
