// The fake document database: documents with their create and update times, and the service's
// BatchGetDocuments and RunQuery over them, as the service answers them.
import { randomBytes } from "node:crypto";
import { compareValues, fieldValue } from "./values.mjs";

const NOT_FOUND = 5;
const INVALID_ARGUMENT = 3;
const UNIMPLEMENTED = 12;

export class DocumentStore {
  constructor(projectId, databaseId, normalise) {
    this.database = `projects/${projectId}/databases/${databaseId}`;
    this.root = `${this.database}/documents`;
    this.normalise = normalise;
    this.documents = new Map();
    // When each deleted document went, for streams that resume.
    this.deletions = new Map();
    this.lastTime = 0n;
  }

  // Strictly increasing times, so every edit has an update time of its own.
  nextTime() {
    const now = BigInt(Date.now()) * 1000000n;
    this.lastTime = now > this.lastTime ? now : this.lastTime + 1000n;
    return { seconds: String(this.lastTime / 1000000000n), nanos: Number(this.lastTime % 1000000000n) };
  }

  put(path, fields) {
    const name = `${this.root}/${path}`;
    const time = this.nextTime();
    const createTime = this.documents.get(name)?.createTime ?? time;
    this.documents.set(name, this.normalise({ name, fields, createTime, updateTime: time }));
    this.deletions.delete(name);
    return name;
  }

  remove(path) {
    const name = `${this.root}/${path}`;
    if (this.documents.delete(name)) {
      this.deletions.set(name, this.nextTime());
    }
    return name;
  }

  // Responses of BatchGetDocuments: with a new transaction first its identifier alone, then for
  // each name the document found or the name missing.
  batchGet(request) {
    if (request.database !== this.database) {
      return { code: NOT_FOUND, message: `database ${request.database} not found` };
    }
    const readTime = this.nextTime();
    const responses = [];
    if (request.newTransaction) {
      responses.push({ transaction: randomBytes(16), readTime });
    }
    for (const name of request.documents ?? []) {
      const found = this.documents.get(name);
      responses.push(found ? { found, readTime } : { missing: name, readTime });
    }
    return { responses };
  }

  // Responses of RunQuery: one per document in query order, or one holding only the read time.
  runQuery(request) {
    const parent = request.parent ?? "";
    if (parent !== this.root && !parent.startsWith(`${this.root}/`)) {
      return { code: NOT_FOUND, message: `parent ${parent} not found` };
    }
    const query = request.structuredQuery;
    if (!query || (query.from ?? []).length !== 1 || query.from[0].allDescendants) {
      return { code: INVALID_ARGUMENT, message: "one collection expected" };
    }
    const prefix = `${parent}/${query.from[0].collectionId}/`;
    let matching = [...this.documents.values()].filter(
      (document) => document.name.startsWith(prefix) && !document.name.slice(prefix.length).includes("/"));
    let filter;
    try {
      filter = matcher(query.where);
    } catch (unsupported) {
      return { code: UNIMPLEMENTED, message: unsupported.message };
    }
    const orders = [...(query.orderBy ?? [])];
    if (!orders.some((order) => order.field.fieldPath === "__name__")) {
      orders.push({ field: { fieldPath: "__name__" }, direction: orders.at(-1)?.direction ?? "ASCENDING" });
    }
    const keys = (document) => orders.map((order) => orderValue(document, order.field.fieldPath));
    matching = matching
      .filter(filter)
      .filter((document) => keys(document).every((key) => key !== undefined))
      .sort((a, b) => compareKeys(keys(a), keys(b), orders));
    if (query.startAt) {
      const position = query.startAt.values ?? [];
      matching = matching.filter((document) => {
        const order = compareKeys(keys(document).slice(0, position.length), position, orders);
        return query.startAt.before ? order >= 0 : order > 0;
      });
    }
    if (query.limit) {
      matching = matching.slice(0, query.limit.value ?? 0);
    }
    const readTime = this.nextTime();
    const responses = matching.map((document) => ({ document, readTime }));
    return { responses: responses.length ? responses : [{ readTime }] };
  }
}

function orderValue(document, path) {
  return path === "__name__" ? { referenceValue: document.name } : fieldValue(document.fields ?? {}, path);
}

function compareKeys(left, right, orders) {
  for (let i = 0; i < left.length; ++i) {
    const order = compareValues(left[i], right[i]);
    if (order !== 0) return orders[i].direction === "DESCENDING" ? -order : order;
  }
  return 0;
}

const comparisons = {
  LESS_THAN: (order) => order < 0,
  LESS_THAN_OR_EQUAL: (order) => order <= 0,
  GREATER_THAN: (order) => order > 0,
  GREATER_THAN_OR_EQUAL: (order) => order >= 0,
  EQUAL: (order) => order === 0,
  NOT_EQUAL: (order) => order !== 0,
};

// A predicate over documents for a filter of field comparisons joined by AND.
function matcher(filter) {
  if (!filter) return () => true;
  if (filter.compositeFilter) {
    if (filter.compositeFilter.op !== "AND") throw new Error("only AND is served");
    const parts = (filter.compositeFilter.filters ?? []).map(matcher);
    return (document) => parts.every((part) => part(document));
  }
  const { field, op, value } = filter.fieldFilter ?? {};
  const holds = comparisons[op];
  if (!holds || !field) throw new Error(`filter ${JSON.stringify(filter)} is not served`);
  return (document) => {
    const found = orderValue(document, field.fieldPath);
    return found !== undefined && holds(compareValues(found, value));
  };
}
