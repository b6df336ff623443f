// MCP SDK client for the local MCP server tests. Reads one JSON command per line on stdin and
// answers each with one JSON line on stdout:
//   {"op": "connect", "url"}                 -> {"ok": true, "serverVersion", "capabilities",
//                                                "protocolVersion"}
//   {"op": "listTools"}                      -> {"ok": true, "result"}
//   {"op": "callTool", "name", "arguments"}  -> {"ok": true, "result"}
//   {"op": "request", "method", "params"}    -> {"ok": true, "result"}
//   {"op": "callToolsInParallel", "url", "clients", "milliseconds", "name", "arguments"}
//                                            -> {"ok": true, "calls", "failures"}: that many
//      clients of their own connect at once and call the tool in a loop until the time is up;
//      every failed connect or call (or tool error result) is one text in "failures".
// A failure answers {"ok": false, "code", "message"}.
import readline from "node:readline";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";
import { z } from "zod";

let client;
let transport;

const commands = {
  async connect({ url }) {
    client = new Client({ name: "quorla-tests", version: "1.0.0" });
    transport = new StreamableHTTPClientTransport(new URL(url));
    await client.connect(transport);
    return {
      serverVersion: client.getServerVersion(),
      capabilities: client.getServerCapabilities(),
      protocolVersion: transport.protocolVersion,
    };
  },
  async listTools() {
    return { result: await client.listTools() };
  },
  async callTool({ name, arguments: args }) {
    return { result: await client.callTool({ name, arguments: args }) };
  },
  async request({ method, params }) {
    return { result: await client.request({ method, params }, z.object({}).passthrough()) };
  },
  async callToolsInParallel({ url, clients, milliseconds, name, arguments: args }) {
    const failures = [];
    let calls = 0;
    const describe = (error) =>
      error.cause ? `${error.message} (${error.cause.code ?? error.cause})` : error.message;
    const end = Date.now() + milliseconds;
    const loop = async () => {
      const own = new Client({ name: "quorla-tests", version: "1.0.0" });
      try {
        await own.connect(new StreamableHTTPClientTransport(new URL(url)));
      } catch (error) {
        failures.push(`connect: ${describe(error)}`);
        return;
      }
      while (Date.now() < end) {
        try {
          const result = await own.callTool({ name, arguments: args });
          calls += 1;
          if (result.isError) {
            failures.push(`tool error: ${JSON.stringify(result)}`);
          }
        } catch (error) {
          failures.push(`call: ${describe(error)}`);
        }
      }
      await own.close();
    };
    await Promise.all(Array.from({ length: clients }, loop));
    return { calls, failures };
  },
};

// One command at a time, in order, so answers come back in the order asked.
let queue = Promise.resolve();
readline.createInterface({ input: process.stdin }).on("line", (line) => {
  queue = queue.then(async () => {
    const command = JSON.parse(line);
    try {
      const answer = await commands[command.op](command);
      process.stdout.write(JSON.stringify({ ok: true, ...answer }) + "\n");
    } catch (error) {
      process.stdout.write(
        JSON.stringify({ ok: false, code: error.code ?? null, message: String(error.message) }) +
          "\n",
      );
    }
  });
}).on("close", () => {
  queue.then(() => client?.close()).finally(() => process.exit(0));
});
