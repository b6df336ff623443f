// gRPC-Web server for the RPC client tests (and Connect unary, as the background AI upload speaks):
// serves taskapp.v1.TaskAppService from a descriptor set on 127.0.0.1 at a free port, which it
// prints as "listening <port>". The test scripts the answers through stdin, one JSON command per
// line, each answered by one JSON line on stdout:
//   {"op": "script", "behaviours": {"<Method>" or "*": behaviour}}  -> {"ok": true}
//   {"op": "calls"}  -> the calls received since the last "calls": [{"path", "headers", "request"}]
// A behaviour is {"answer": base64 response}, {"error": {"code", "message", "details": [{"type",
// "value": base64}]}}, {"trailersOnly": {"status", "message"}} or {"hang": true} (until the client
// goes away). Messages travel as base64 of their binary form. Every call received is also told on
// stderr as "received <path>", so a test can wait for a request to arrive.
import { readFileSync } from "node:fs";
import http from "node:http";
import readline from "node:readline";
import { createFileRegistry, fromBinary, toBinary } from "@bufbuild/protobuf";
import { FileDescriptorSetSchema } from "@bufbuild/protobuf/wkt";
import { ConnectError } from "@connectrpc/connect";
import { connectNodeAdapter } from "@connectrpc/connect-node";

const registry = createFileRegistry(
  fromBinary(FileDescriptorSetSchema, readFileSync(process.argv[2])),
);
const service = registry.getService("taskapp.v1.TaskAppService");
let behaviours = {};
let calls = [];

const behaviourOf = (name) => behaviours[name] ?? behaviours["*"] ?? { hang: true };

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

server.listen(0, "127.0.0.1", () => {
  process.stdout.write(`listening ${server.address().port}\n`);
});

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  const command = JSON.parse(line);
  if (command.op === "script") {
    behaviours = command.behaviours;
    process.stdout.write(JSON.stringify({ ok: true }) + "\n");
  } else if (command.op === "calls") {
    process.stdout.write(JSON.stringify(calls) + "\n");
    calls = [];
  }
});
process.stdin.on("end", () => process.exit(0));
