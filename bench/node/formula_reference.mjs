// The reference side of formula_bench. Two modes, each printing one line of JSON:
//   node formula_reference.mjs expressions <points>
//     mathjs (compile().evaluate) and expr-eval evaluate the same five functions at <points>
//     points each, five rounds; prints each library's evaluations per CPU-second in its fastest.
//   node formula_reference.mjs formulas <file>
//     KaTeX renderToString of every formula in <file> (one JSON list of texts); prints formulas
//     per second.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const [mode, arg] = process.argv.slice(2);

function seconds(start) {
  return Number(process.hrtime.bigint() - start) / 1e9;
}

// The functions in each library's own spelling: mathjs reads log as the natural logarithm and
// takes implicit products; expr-eval needs explicit ones.
const functions = {
  mathjs: ['sin(x) + x^2 / 4', '2x^3 - 3x + 1', 'sqrt(abs(x)) * cos(2x)', 'exp(-x^2 / 2)', 'log(x^2 + 1) - 1 / (x + 3)'],
  exprEval: ['sin(x) + x^2 / 4', '2*x^3 - 3*x + 1', 'sqrt(abs(x)) * cos(2*x)', 'exp(-x^2 / 2)', 'ln(x^2 + 1) - 1 / (x + 3)'],
};

// CPU time of the process, in seconds: on a busy machine wall time counts the waits for a core.
function cpuSeconds(start) {
  const used = process.cpuUsage(start);
  return (used.user + used.system) / 1e6;
}

// The fastest of five rounds in CPU time, as on the C++ side.
function rate(evaluators, points) {
  let sum = 0;
  for (const f of evaluators)
    for (let i = 0; i < 1000; ++i)
      sum += f(i / 100);
  let best = Infinity;
  for (let round = 0; round < 5; ++round) {
    const start = process.cpuUsage();
    for (const f of evaluators)
      for (let i = 0; i < points; ++i)
        sum += f(-10 + (20 * i) / points);
    best = Math.min(best, cpuSeconds(start));
  }
  return { perSecond: (evaluators.length * points) / best, sum };
}

if (mode === 'expressions') {
  const points = Number(arg ?? 1000000);
  const math = require('mathjs');
  const { Parser } = require('expr-eval');
  const mathjs = functions.mathjs.map((text) => {
    const code = math.compile(text);
    return (x) => code.evaluate({ x });
  });
  const parser = new Parser();
  const exprEval = functions.exprEval.map((text) => {
    const expr = parser.parse(text);
    return (x) => expr.evaluate({ x });
  });
  console.log(JSON.stringify({
    node: process.version,
    mathjs: { version: require('mathjs/package.json').version, ...rate(mathjs, points) },
    exprEval: { version: require('expr-eval/package.json').version, ...rate(exprEval, points) },
  }));
} else {
  const katex = require('katex');
  const formulas = JSON.parse(readFileSync(arg, 'utf8'));
  let length = 0;
  for (const f of formulas)
    length += katex.renderToString(f, { throwOnError: false, strict: false }).length;
  const start = process.hrtime.bigint();
  let rounds = 0;
  while (seconds(start) < 1 || rounds < 3) {
    for (const f of formulas)
      length += katex.renderToString(f, { throwOnError: false, strict: false }).length;
    ++rounds;
  }
  console.log(JSON.stringify({
    node: process.version,
    katex: { version: require('katex/package.json').version, perSecond: (rounds * formulas.length) / seconds(start), length },
  }));
}
