// gRPC-Web server for the RPC client tests (and Connect unary, as the background AI upload speaks):
// serves taskapp.v1.TaskAppService from a descriptor set on 127.0.0.1 at a free port, which it
// prints as "listening <port>". The test scripts the answers through stdin, one JSON command per
// line, each answered by one JSON line on stdout:
//   {"op": "script", "behaviours": {"<Method>" or "*": behaviour}}  -> {"ok": true}
//   {"op": "calls"}  -> the calls received since the last "calls": [{"path", "headers", "request"}]
//   {"op": "connections"}  -> {"connections": the TCP connections accepted since the start}
// A behaviour is {"answer": base64 response}, {"error": {"code", "message", "details": [{"type",
// "value": base64}]}}, {"trailersOnly": {"status", "message"}}, {"hang": true} (until the client
// goes away), {"acknowledgeAll": true} (a push's every mutation applied with no projection change,
// each under its own operation id) or {"sequence": [behaviour, ...]} (one per call of the method
// since the script, the last repeating; trailersOnly cannot be one). Messages travel as base64 of
// their binary form. Every call received is also told on stderr as "received <path>", so a test
// can wait for a request to arrive.
import { readFileSync } from "node:fs";
import http from "node:http";
import readline from "node:readline";
import { create, createFileRegistry, fromBinary, toBinary } from "@bufbuild/protobuf";
import { FileDescriptorSetSchema } from "@bufbuild/protobuf/wkt";
import { ConnectError } from "@connectrpc/connect";
import { connectNodeAdapter } from "@connectrpc/connect-node";

const registry = createFileRegistry(
  fromBinary(FileDescriptorSetSchema, readFileSync(process.argv[2])),
);
const service = registry.getService("taskapp.v1.TaskAppService");
let behaviours = {};
let calls = [];
// Calls of each method since the last script, for sequences.
let callCounts = {};

function behaviourOf(name) {
  const scripted = behaviours[name] ?? behaviours["*"] ?? { hang: true };
  if (!scripted.sequence) {
    return scripted;
  }
  const index = callCounts[name] ?? 0;
  callCounts[name] = index + 1;
  return scripted.sequence[Math.min(index, scripted.sequence.length - 1)];
}

// The answer of a task or list push that applied every mutation as it stands.
const acknowledgement = (method, request) =>
  create(method.output, {
    results: request.mutations.map((mutation) => ({
      localOperationId: mutation.localOperationId,
      result: { case: "applied", value: { effect: { case: "noProjectionChange", value: {} } } },
    })),
  });

function handlerFor(method) {
  return async (request, context) => {
    const path = `/${service.typeName}/${method.name}`;
    process.stderr.write(`received ${path}\n`);
    calls.push({
      path,
      headers: Object.fromEntries(context.requestHeader.entries()),
      request: Buffer.from(toBinary(method.input, request)).toString("base64"),
    });
    const behaviour = behaviourOf(method.name);
    if (behaviour.hang) {
      await new Promise((resolve) => context.signal.addEventListener("abort", resolve));
      throw new ConnectError("client went away", 1);
    }
    if (behaviour.error) {
      const error = new ConnectError(behaviour.error.message ?? "", behaviour.error.code);
      error.details = (behaviour.error.details ?? []).map((detail) => ({
        type: detail.type,
        value: Buffer.from(detail.value, "base64"),
      }));
      throw error;
    }
    if (behaviour.acknowledgeAll) {
      return acknowledgement(method, request);
    }
    return fromBinary(method.output, Buffer.from(behaviour.answer, "base64"));
  };
}

const adapter = connectNodeAdapter({
  grpc: false,
  connect: true,
  grpcWeb: true,
  routes: (router) => {
    for (const method of service.methods) {
      router.rpc(method, handlerFor(method));
    }
  },
});

const server = http.createServer((req, res) => {
  const name = req.url.split("/").pop();
  const trailersOnly = behaviours[name]?.trailersOnly;
  if (!trailersOnly) {
    adapter(req, res);
    return;
  }
  process.stderr.write(`received ${req.url}\n`);
  calls.push({ path: req.url, headers: req.headers, request: "" });
  req.resume();
  res.writeHead(200, {
    "content-type": "application/grpc-web+proto",
    "grpc-status": String(trailersOnly.status),
    "grpc-message": encodeURIComponent(trailersOnly.message ?? ""),
  });
  res.end();
});

let connections = 0;
server.on("connection", () => {
  connections += 1;
});

server.listen(0, "127.0.0.1", () => {
  process.stdout.write(`listening ${server.address().port}\n`);
});

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  const command = JSON.parse(line);
  if (command.op === "script") {
    behaviours = command.behaviours;
    callCounts = {};
    process.stdout.write(JSON.stringify({ ok: true }) + "\n");
  } else if (command.op === "calls") {
    process.stdout.write(JSON.stringify(calls) + "\n");
    calls = [];
  } else if (command.op === "connections") {
    process.stdout.write(JSON.stringify({ connections }) + "\n");
  }
});
process.stdin.on("end", () => process.exit(0));
