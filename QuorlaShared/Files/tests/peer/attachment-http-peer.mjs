// Attachment delivery host for the attachment HTTP client tests, on Node's own HTTP server (no npm
// package): listens on 127.0.0.1 at a free port, which it prints as "listening <port>". The test
// scripts it through stdin, one JSON command per line, each answered by one JSON line on stdout:
//   {"op": "answer", "path", "answer"}  -> {"ok": true}     every later request to that path
//   {"op": "release", "path"}           -> {"ok": true, "released": n}  answers the held ones
//   {"op": "requests"}                  -> {"ok": true, "requests": [{"method", "path", "headers",
//                                          "body": base64}]}  in the order they arrived
//   {"op": "reset"}                     -> {"ok": true}     forgets answers, requests, held ones
// An answer is {"status", "headers": [[name, value], ...], "body": base64, "size": n (a body of n
// bytes, byte i being i % 251, instead of "body"), "withoutLength" (chunked, no Content-Length),
// "hold" (answered on release), "closeAfter": n (the connection dropped after n body bytes)}. A
// path without an answer gets 404. Each request is told on stderr as "arrived <resets> <path>" once
// its body has been read (<resets> counting the resets before it), so a test can wait for it.
import http from "node:http";
import readline from "node:readline";

const chunkBytes = 65536;
let answers = new Map();
let requests = [];
let held = new Map();
let resets = 0;

function streamedChunk(offset, length) {
  const chunk = Buffer.alloc(length);
  for (let i = 0; i < length; ++i) {
    chunk[i] = (offset + i) % 251;
  }
  return chunk;
}

// Writes `length` body bytes from `offset`, waiting whenever the socket's buffer is full.
async function writeBody(res, body, length) {
  for (let offset = 0; offset < length && !res.destroyed; offset += chunkBytes) {
    const size = Math.min(chunkBytes, length - offset);
    const chunk = body ? body.subarray(offset, offset + size) : streamedChunk(offset, size);
    if (!res.write(chunk)) {
      await new Promise((resolve) => {
        const done = () => {
          res.off("drain", done);
          res.off("close", done);
          resolve();
        };
        res.on("drain", done);
        res.on("close", done);
      });
    }
  }
}

async function respond(res, answer) {
  const body = answer.size === undefined ? Buffer.from(answer.body ?? "", "base64") : null;
  const length = body ? body.length : answer.size;
  const headers = (answer.headers ?? []).flat();
  if (!answer.withoutLength) {
    headers.push("Content-Length", String(length));
  }
  res.writeHead(answer.status ?? 200, headers);
  const sent = answer.closeAfter === undefined ? length : Math.min(answer.closeAfter, length);
  await writeBody(res, body, sent);
  if (sent < length) {
    res.socket?.destroy();
  } else {
    res.end();
  }
}

const server = http.createServer((req, res) => {
  const parts = [];
  req.on("data", (part) => parts.push(part));
  req.on("error", () => {});
  res.on("error", () => {});
  req.on("end", () => {
    const path = new URL(req.url, "http://127.0.0.1").pathname;
    requests.push({
      method: req.method,
      path: req.url,
      headers: req.headers,
      body: Buffer.concat(parts).toString("base64"),
    });
    process.stderr.write(`arrived ${resets} ${path}\n`);
    const answer = answers.get(path) ?? { status: 404 };
    if (answer.hold) {
      held.set(path, [...(held.get(path) ?? []), () => respond(res, answer)]);
    } else {
      respond(res, answer).catch(() => {});
    }
  });
});

const commands = {
  answer({ path, answer }) {
    answers.set(path, answer);
    return {};
  },
  release({ path }) {
    const waiting = held.get(path) ?? [];
    held.delete(path);
    for (const answer of waiting) {
      answer().catch(() => {});
    }
    return { released: waiting.length };
  },
  requests() {
    return { requests };
  },
  reset() {
    answers = new Map();
    requests = [];
    held = new Map();
    ++resets;
    server.closeAllConnections();
    return {};
  },
};

server.listen(0, "127.0.0.1", () => {
  process.stdout.write(`listening ${server.address().port}\n`);
});

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  const command = JSON.parse(line);
  const handler = commands[command.op];
  const answer = handler ? { ok: true, ...handler(command) } : { ok: false, error: command.op };
  process.stdout.write(JSON.stringify(answer) + "\n");
}).on("close", () => {
  server.closeAllConnections();
  server.close(() => process.exit(0));
});
