// Fake of the cloud services for the cloud adapters' tests: serves the document database's gRPC
// service (google.firestore.v1.Firestore, loaded from its published definitions) for one project
// and database on 127.0.0.1 at a free port, which it prints as "listening <port>", after the
// analytics collect endpoint's port as "collecting <port>" (collect.mjs; its calls are "collect")
// and the identity service's REST endpoints (identity.mjs) for the API key on another free port,
// printed as "identity <port>".
// Usage: node peer.mjs <projectId> <databaseId> <apiKey>
//
// The test drives it through stdin, one JSON command per line, each answered by one JSON line on
// stdout:
//   {"op": "put", "path": "<document path>", "fields": {<name>: <Value>}}  -> {"ok": true}
//       stores the document (values as the proto loader takes them: {"stringValue": "a"},
//       {"integerValue": "5"}, {"timestampValue": {"seconds": "1", "nanos": 0}}, ...) with a new
//       update time, keeping its create time
//   {"op": "delete", "path": "<document path>"}  -> {"ok": true}
//   {"op": "script", "method": "RunQuery" | "BatchGetDocuments" | "collect",
//    "behaviours": [behaviour...]}
//       -> {"ok": true}; each later call of the method takes the next behaviour, then the
//       calls are served normally again
//   {"op": "calls"}  -> the calls received since the last "calls": [{"method", "metadata":
//       {<key>: [values]}, "request": <request as the proto loader reads it>}]
//   {"op": "listen", "event": "heartbeat" | "remove" | "reset" | "filter" | "end" | "drop",
//    "code": <gRPC code>, "count": <n>}  -> {"ok": true, "streams": <open Listen streams reached>}:
//       a NO_CHANGE with a new read time, a REMOVE of the target with the cause `code`, a RESET,
//       an ExistenceFilter of `count` documents, the stream failed with `code`, or its connection
//       dropped
//   {"op": "reset"}  -> {"ok": true}: no documents, behaviours or calls any more, and no users,
//       identity answers or identity requests
//   {"op": "identityScript", "path": "/v1/token", "answers": [answer...]}  -> {"ok": true}; each
//       later request to the path takes the next answer: {"status": 400, "body": {...}} answered
//       as given, {"hold": true} held until "identityRelease" answers it normally
//   {"op": "identityRelease"}  -> {"ok": true}: the held requests are answered normally
//   {"op": "identityRequests"}  -> the identity requests since the last "identityRequests":
//       [{"path", "query": {<name>: value}, "contentType", "body": <text>}]
// A behaviour sends the first "after" responses of the normal answer (default none) and then
// {"code": <gRPC code>, "message": "..."} fails the call, {"hang": true} holds it until the client
// goes away, or {"drop": true} drops the connection under it. Every call received is also told on
// stderr as "received <method>", and every identity request as "arrived <path>", so a test can
// wait for it to arrive. Listen streams (listen.mjs) are served as the service serves them,
// and puts and deletes reach them; a Listen request is reported as a call of its own.
import http from "node:http";
import readline from "node:readline";
import grpc from "@grpc/grpc-js";
import protoLoader from "@grpc/proto-loader";
import protoFiles from "google-proto-files";
import { DocumentStore } from "./documents.mjs";
import { IdentityService } from "./identity.mjs";
import { startCollect } from "./collect.mjs";
import { ListenStreams } from "./listen.mjs";

const [projectId, databaseId, apiKey] = process.argv.slice(2);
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
let listens = new ListenStreams(store);
let behaviours = {};
let calls = [];
let identity = new IdentityService(apiKey);
let identityAnswers = {};
let identityRequests = [];
let heldIdentityRequests = [];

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

function answerIdentity(response, path, query, text) {
  let answer;
  try {
    answer = identity.answer(path, query, text);
  } catch {
    answer = { status: 400, body: { error: { code: 400, message: "INVALID_JSON", errors: [] } } };
  }
  response.writeHead(answer.status, { "content-type": "application/json; charset=UTF-8" });
  response.end(JSON.stringify(answer.body));
}

const identityServer = http.createServer((request, response) => {
  const chunks = [];
  request.on("data", (chunk) => chunks.push(chunk));
  request.on("end", () => {
    const url = new URL(request.url, "http://127.0.0.1");
    const text = Buffer.concat(chunks).toString();
    process.stderr.write(`arrived ${url.pathname}\n`);
    identityRequests.push({
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      contentType: request.headers["content-type"] ?? "",
      body: text,
    });
    const scripted = (identityAnswers[url.pathname] ?? []).shift();
    if (scripted?.hold) {
      heldIdentityRequests.push(() => answerIdentity(response, url.pathname, url.searchParams, text));
    } else if (scripted) {
      response.writeHead(scripted.status, { "content-type": "application/json; charset=UTF-8" });
      response.end(JSON.stringify(scripted.body));
    } else {
      answerIdentity(response, url.pathname, url.searchParams, text);
    }
  });
});
const collectPort = await startCollect(
  (call) => {
    process.stderr.write(`received ${call.method}\n`);
    calls.push(call);
  },
  () => (behaviours.collect ?? []).shift(),
);
process.stdout.write(`collecting ${collectPort}\n`);
const endStream = (stream, code, message) => stream.call.emit("error", { code, details: message });
const dropStream = (stream) => dropConnection(stream.call);

function listen(call) {
  let stream;
  call.on("data", (request) => {
    process.stderr.write("received Listen\n");
    calls.push({ method: "Listen", metadata: call.metadata.toJSON(), request });
    if (!stream) {
      stream = listens.open(call, (behaviours.Listen ?? []).shift() ?? {});
      listens.add(stream, request, endStream, dropStream);
    }
  });
  call.on("end", () => {});
}

const server = new grpc.Server();
server.addService(grpc.loadPackageDefinition(definition).google.firestore.v1.Firestore.service, {
  BatchGetDocuments: serve("BatchGetDocuments", (request) => store.batchGet(request)),
  RunQuery: serve("RunQuery", (request) => store.runQuery(request)),
  Listen: listen,
});
identityServer.listen(0, "127.0.0.1", () => {
  process.stdout.write(`identity ${identityServer.address().port}\n`);
  server.bindAsync("127.0.0.1:0", grpc.ServerCredentials.createInsecure(), (error, port) => {
    if (error) {
      process.stdout.write(`failed ${error.message}\n`);
      process.exit(1);
    }
    process.stdout.write(`listening ${port}\n`);
  });
});

const reply = (value) => process.stdout.write(JSON.stringify(value) + "\n");

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  const command = JSON.parse(line);
  switch (command.op) {
    case "put":
      listens.edited(store.put(command.path, command.fields ?? {}), endStream, dropStream);
      return reply({ ok: true });
    case "delete":
      listens.edited(store.remove(command.path), endStream, dropStream);
      return reply({ ok: true });
    case "listen":
      return reply({ ok: true, streams: listens.event(command, endStream, dropStream) });
    case "script":
      (behaviours[command.method] ??= []).push(...command.behaviours);
      return reply({ ok: true });
    case "calls":
      reply(calls);
      calls = [];
      return undefined;
    case "reset":
      store = new DocumentStore(projectId, databaseId, normalise);
      listens = new ListenStreams(store);
      behaviours = {};
      calls = [];
      identity = new IdentityService(apiKey);
      identityAnswers = {};
      identityRequests = [];
      heldIdentityRequests = [];
      return reply({ ok: true });
    case "identityScript":
      (identityAnswers[command.path] ??= []).push(...command.answers);
      return reply({ ok: true });
    case "identityRelease":
      for (const answer of heldIdentityRequests.splice(0)) {
        answer();
      }
      return reply({ ok: true });
    case "identityRequests":
      reply(identityRequests);
      identityRequests = [];
      return undefined;
    default:
      return reply({ error: `unknown op ${command.op}` });
  }
});
process.stdin.on("end", () => process.exit(0));
