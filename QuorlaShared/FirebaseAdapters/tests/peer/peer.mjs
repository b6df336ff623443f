// Fake of the cloud services for the cloud adapters' tests: serves the document database's gRPC
// service (google.firestore.v1.Firestore, loaded from its published definitions) for one project
// and database on 127.0.0.1 at a free port, which it prints as "listening <port>".
// Usage: node peer.mjs <projectId> <databaseId>
//
// The test drives it through stdin, one JSON command per line, each answered by one JSON line on
// stdout:
//   {"op": "put", "path": "<document path>", "fields": {<name>: <Value>}}  -> {"ok": true}
//       stores the document (values as the proto loader takes them: {"stringValue": "a"},
//       {"integerValue": "5"}, {"timestampValue": {"seconds": "1", "nanos": 0}}, ...) with a new
//       update time, keeping its create time
//   {"op": "delete", "path": "<document path>"}  -> {"ok": true}
//   {"op": "script", "method": "RunQuery" | "BatchGetDocuments", "behaviours": [behaviour...]}
//       -> {"ok": true}; each later call of the method takes the next behaviour, then the
//       calls are served normally again
//   {"op": "calls"}  -> the calls received since the last "calls": [{"method", "metadata":
//       {<key>: [values]}, "request": <request as the proto loader reads it>}]
//   {"op": "reset"}  -> {"ok": true}: no documents, behaviours or calls any more
// A behaviour sends the first "after" responses of the normal answer (default none) and then
// {"code": <gRPC code>, "message": "..."} fails the call, {"hang": true} holds it until the client
// goes away, or {"drop": true} drops the connection under it. Every call received is also told on
// stderr as "received <method>", so a test can wait for it to arrive.
import readline from "node:readline";
import grpc from "@grpc/grpc-js";
import protoLoader from "@grpc/proto-loader";
import protoFiles from "google-proto-files";
import { DocumentStore } from "./documents.mjs";

const [projectId, databaseId] = process.argv.slice(2);
const definition = protoLoader.loadSync("google/firestore/v1/firestore.proto", {
  includeDirs: [protoFiles.getProtoPath("..")],
  longs: String,
  enums: String,
  bytes: String,
  defaults: false,
  oneofs: true,
});
const service = definition["google.firestore.v1.Firestore"];
// A document as it reads after a trip over the wire, so stored and received values look alike.
const batchGet = service.BatchGetDocuments;
const normalise = (document) =>
  batchGet.responseDeserialize(batchGet.responseSerialize({ found: document })).found;

let store = new DocumentStore(projectId, databaseId, normalise);
let behaviours = {};
let calls = [];

// The HTTP/2 session under a call, reached through the server's own objects.
function dropConnection(call) {
  const session = call.call?.stream?.session;
  if (!session) {
    process.stderr.write("cannot drop: no session under the call\n");
    return;
  }
  session.destroy();
}

function serve(method, answer) {
  return (call) => {
    process.stderr.write(`received ${method}\n`);
    calls.push({ method, metadata: call.metadata.toJSON(), request: call.request });
    const behaviour = (behaviours[method] ?? []).shift() ?? {};
    const result = answer(call.request);
    if (result.code !== undefined && behaviour.after === undefined) {
      call.emit("error", { code: result.code, details: result.message });
      return;
    }
    const responses = result.responses ?? [];
    const sent = behaviour.after ?? responses.length;
    for (const response of responses.slice(0, sent)) {
      call.write(response);
    }
    if (behaviour.code !== undefined) {
      call.emit("error", { code: behaviour.code, details: behaviour.message ?? "" });
    } else if (behaviour.drop) {
      dropConnection(call);
    } else if (!behaviour.hang) {
      call.end();
    }
  };
}

const server = new grpc.Server();
server.addService(grpc.loadPackageDefinition(definition).google.firestore.v1.Firestore.service, {
  BatchGetDocuments: serve("BatchGetDocuments", (request) => store.batchGet(request)),
  RunQuery: serve("RunQuery", (request) => store.runQuery(request)),
});
server.bindAsync("127.0.0.1:0", grpc.ServerCredentials.createInsecure(), (error, port) => {
  if (error) {
    process.stdout.write(`failed ${error.message}\n`);
    process.exit(1);
  }
  process.stdout.write(`listening ${port}\n`);
});

const reply = (value) => process.stdout.write(JSON.stringify(value) + "\n");

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  const command = JSON.parse(line);
  switch (command.op) {
    case "put":
      store.put(command.path, command.fields ?? {});
      return reply({ ok: true });
    case "delete":
      store.remove(command.path);
      return reply({ ok: true });
    case "script":
      (behaviours[command.method] ??= []).push(...command.behaviours);
      return reply({ ok: true });
    case "calls":
      reply(calls);
      calls = [];
      return undefined;
    case "reset":
      store = new DocumentStore(projectId, databaseId, normalise);
      behaviours = {};
      calls = [];
      return reply({ ok: true });
    default:
      return reply({ error: `unknown op ${command.op}` });
  }
});
process.stdin.on("end", () => process.exit(0));
