// The Listen streams of the fake document database, as the service serves them: a target added by
// a request gets ADD, its documents (after a resume token: only what changed since), CURRENT with a
// resume token and a NO_CHANGE for every target with a read time; every later edit reaches the
// streams whose target it touches, followed by such a NO_CHANGE.

// Resume tokens are the store's time in nanoseconds, as text.
const tokenOf = (time) => Buffer.from(String(BigInt(time.seconds) * 1000000000n + BigInt(time.nanos ?? 0)));
const timeOfToken = (token) => (token && token.length ? BigInt(Buffer.from(token, "base64").toString()) : -1n);
const nanosOf = (time) => BigInt(time.seconds ?? 0) * 1000000000n + BigInt(time.nanos ?? 0);

export class ListenStreams {
  constructor(store) {
    this.store = store;
    this.streams = new Set();
  }

  // A new stream; `behaviour` as for the other methods: `after` responses of its first answer,
  // then the ending.
  open(call, behaviour) {
    const stream = { call, target: undefined, seen: new Set(), behaviour, sent: 0, held: false };
    this.streams.add(stream);
    const forget = () => this.streams.delete(stream);
    call.on("cancelled", forget);
    call.on("error", forget);
    call.on("close", forget);
    return stream;
  }

  // The first request of a stream: its target's first answer.
  add(stream, request, end, drop) {
    const target = request.addTarget;
    if (!target) return;
    stream.target = target;
    const since = timeOfToken(target.resumeToken);
    const found = this.matching(target);
    if (found.code !== undefined) {
      end(stream, found.code, found.message);
      return;
    }
    const id = [target.targetId];
    this.send(stream, { targetChange: { targetChangeType: "ADD", targetIds: id } }, end, drop);
    for (const document of found.documents) {
      stream.seen.add(document.name);
      if (nanosOf(document.updateTime) > since) {
        this.send(stream, { documentChange: { document, targetIds: id } }, end, drop);
      }
    }
    if (since >= 0n) {
      for (const [name, deleted] of this.store.deletions) {
        if (nanosOf(deleted) > since && this.covers(target, name)) {
          this.send(stream, { documentDelete: { document: name, removedTargetIds: id } }, end, drop);
        }
      }
    }
    const time = this.store.nextTime();
    this.send(stream, { targetChange: { targetChangeType: "CURRENT", targetIds: id, resumeToken: tokenOf(time) } }, end, drop);
    this.consistent(stream, time, end, drop);
    if (!stream.held && stream.behaviour.after !== undefined) {
      this.finishScripted(stream, end, drop);
    }
  }

  // After an edit of `name`: what each stream's target now holds of it.
  edited(name, end, drop) {
    for (const stream of this.live()) {
      const id = [stream.target.targetId];
      const now = this.matching(stream.target).documents?.find((document) => document.name === name);
      if (now) {
        stream.seen.add(name);
        this.send(stream, { documentChange: { document: now, targetIds: id } }, end, drop);
      } else if (stream.seen.has(name)) {
        stream.seen.delete(name);
        const gone = this.store.documents.has(name)
          ? { documentRemove: { document: name, removedTargetIds: id } }
          : { documentDelete: { document: name, removedTargetIds: id } };
        this.send(stream, gone, end, drop);
      } else {
        continue;
      }
      this.consistent(stream, this.store.nextTime(), end, drop);
    }
  }

  // A test's event for every open stream; answers how many streams it reached.
  event(command, end, drop) {
    const streams = this.live();
    for (const stream of streams) {
      const id = [stream.target.targetId];
      switch (command.event) {
        case "heartbeat":
          this.consistent(stream, this.store.nextTime(), end, drop);
          break;
        case "remove":
          this.send(stream, { targetChange: { targetChangeType: "REMOVE", targetIds: id, cause: { code: command.code, message: "removed" } } }, end, drop);
          break;
        case "reset":
          this.send(stream, { targetChange: { targetChangeType: "RESET", targetIds: id } }, end, drop);
          break;
        case "filter":
          this.send(stream, { filter: { targetId: stream.target.targetId, count: command.count } }, end, drop);
          break;
        case "end":
          end(stream, command.code, command.message ?? "");
          break;
        case "drop":
          drop(stream);
          break;
        default:
          throw new Error(`unknown listen event ${command.event}`);
      }
    }
    return streams.length;
  }

  live() {
    return [...this.streams].filter((stream) => stream.target && !stream.held);
  }

  consistent(stream, time, end, drop) {
    this.send(stream, { targetChange: { targetChangeType: "NO_CHANGE", readTime: time, resumeToken: tokenOf(time) } }, end, drop);
  }

  // Sends a response unless the stream's scripted behaviour holds it back.
  send(stream, response, end, drop) {
    if (stream.held) return;
    if (stream.behaviour.after !== undefined && stream.sent >= stream.behaviour.after) {
      this.finishScripted(stream, end, drop);
      return;
    }
    stream.sent += 1;
    stream.call.write(response);
  }

  finishScripted(stream, end, drop) {
    stream.held = true;
    const behaviour = stream.behaviour;
    if (behaviour.code !== undefined) {
      end(stream, behaviour.code, behaviour.message ?? "");
    } else if (behaviour.drop) {
      drop(stream);
    }
  }

  // The target's documents now, or the failure of its query.
  matching(target) {
    if (target.documents) {
      const documents = (target.documents.documents ?? [])
        .map((name) => this.store.documents.get(name))
        .filter((document) => document !== undefined);
      return { documents };
    }
    const answer = this.store.runQuery(target.query ?? {});
    if (answer.code !== undefined) return answer;
    return { documents: answer.responses.map((response) => response.document).filter(Boolean) };
  }

  // Whether `name` could belong to the target.
  covers(target, name) {
    if (target.documents) return (target.documents.documents ?? []).includes(name);
    const query = target.query?.structuredQuery;
    const prefix = `${target.query?.parent}/${query?.from?.[0]?.collectionId}/`;
    return name.startsWith(prefix) && !name.slice(prefix.length).includes("/");
  }
}
