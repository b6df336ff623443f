// The document database's value order and field lookup, over values as the proto loader gives them
// (one member per kind, 64-bit integers as strings).

const kindOrder = [
  "nullValue",
  "booleanValue",
  "number",
  "timestampValue",
  "stringValue",
  "bytesValue",
  "referenceValue",
  "geoPointValue",
  "arrayValue",
  "mapValue",
];

function kindOf(value) {
  const kind = value.valueType ?? Object.keys(value).find((key) => value[key] !== undefined);
  return kind === "integerValue" || kind === "doubleValue" ? "number" : kind;
}

const sign = (difference) => (difference < 0 ? -1 : difference > 0 ? 1 : 0);

function compareNumbers(left, right) {
  const a = left.integerValue !== undefined && left.integerValue !== null
    ? BigInt(left.integerValue) : Number(left.doubleValue);
  const b = right.integerValue !== undefined && right.integerValue !== null
    ? BigInt(right.integerValue) : Number(right.doubleValue);
  if (typeof a === "number" && Number.isNaN(a)) return typeof b === "number" && Number.isNaN(b) ? 0 : -1;
  if (typeof b === "number" && Number.isNaN(b)) return 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

const compareBytes = (a, b) => sign(Buffer.compare(Buffer.from(a), Buffer.from(b)));

function compareTimestamps(a, b) {
  const seconds = BigInt(a.seconds ?? 0) - BigInt(b.seconds ?? 0);
  if (seconds !== 0n) return seconds < 0n ? -1 : 1;
  return sign((a.nanos ?? 0) - (b.nanos ?? 0));
}

function compareReferences(a, b) {
  const left = a.split("/");
  const right = b.split("/");
  for (let i = 0; i < Math.min(left.length, right.length); ++i) {
    const order = compareBytes(Buffer.from(left[i]), Buffer.from(right[i]));
    if (order !== 0) return order;
  }
  return sign(left.length - right.length);
}

function compareArrays(a, b) {
  for (let i = 0; i < Math.min(a.length, b.length); ++i) {
    const order = compareValues(a[i], b[i]);
    if (order !== 0) return order;
  }
  return sign(a.length - b.length);
}

function compareMaps(a, b) {
  const left = Object.keys(a).sort();
  const right = Object.keys(b).sort();
  for (let i = 0; i < Math.min(left.length, right.length); ++i) {
    const order = compareBytes(Buffer.from(left[i]), Buffer.from(right[i]))
      || compareValues(a[left[i]], b[right[i]]);
    if (order !== 0) return order;
  }
  return sign(left.length - right.length);
}

// -1, 0 or 1 as the service orders values: first by kind (numbers of both kinds together), then
// within the kind.
export function compareValues(a, b) {
  const kinds = sign(kindOrder.indexOf(kindOf(a)) - kindOrder.indexOf(kindOf(b)));
  if (kinds !== 0) return kinds;
  switch (kindOf(a)) {
    case "nullValue": return 0;
    case "booleanValue": return sign(Number(a.booleanValue) - Number(b.booleanValue));
    case "number": return compareNumbers(a, b);
    case "timestampValue": return compareTimestamps(a.timestampValue, b.timestampValue);
    case "stringValue": return compareBytes(Buffer.from(a.stringValue), Buffer.from(b.stringValue));
    case "bytesValue": return compareBytes(a.bytesValue, b.bytesValue);
    case "referenceValue": return compareReferences(a.referenceValue, b.referenceValue);
    case "geoPointValue":
      return sign(a.geoPointValue.latitude - b.geoPointValue.latitude)
        || sign(a.geoPointValue.longitude - b.geoPointValue.longitude);
    case "arrayValue": return compareArrays(a.arrayValue.values ?? [], b.arrayValue.values ?? []);
    default: return compareMaps(a.mapValue.fields ?? {}, b.mapValue.fields ?? {});
  }
}

// The segments of a field path: dot-separated, each either a simple name or a name in backticks
// (with "\" escaping the next character).
export function fieldSegments(path) {
  const segments = [];
  let current = "";
  let quoted = false;
  for (let i = 0; i < path.length; ++i) {
    const c = path[i];
    if (quoted && c === "\\") {
      current += path[++i];
    } else if (c === "`") {
      quoted = !quoted;
    } else if (c === "." && !quoted) {
      segments.push(current);
      current = "";
    } else {
      current += c;
    }
  }
  segments.push(current);
  return segments;
}

// The value at `path` in a document's fields, or undefined.
export function fieldValue(fields, path) {
  let value = { mapValue: { fields } };
  for (const segment of fieldSegments(path)) {
    value = value?.mapValue?.fields?.[segment];
  }
  return value;
}
