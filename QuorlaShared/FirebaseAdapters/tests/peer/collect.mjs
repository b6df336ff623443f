// The analytics service's measurement-protocol endpoint for the peer: POST /mp/collect on
// 127.0.0.1, recording each call's path, headers and body text as it arrived (the body is kept as
// text, so 64-bit integers reach the test unrounded). A behaviour {"code": <HTTP status>} answers
// with that status, {"hang": true} never answers; otherwise the answer is 204.
import http from "node:http";

export function startCollect(record, nextBehaviour) {
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => {
      if (request.method !== "POST" || !request.url.startsWith("/mp/collect?")) {
        response.writeHead(404).end();
        return;
      }
      record({
        method: "collect",
        metadata: { ":path": [request.url], ...headerLists(request.headers) },
        request: { body: Buffer.concat(chunks).toString("utf8") },
      });
      const behaviour = nextBehaviour() ?? {};
      if (!behaviour.hang) {
        response.writeHead(behaviour.code ?? 204).end();
      }
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve(server.address().port));
  });
}

function headerLists(headers) {
  return Object.fromEntries(
    Object.entries(headers).map(([name, value]) => [name, [].concat(value)]),
  );
}
