// Times the pinned peer parser per title over the titles DuePhrase_benchmark times (lines of
// "locale<TAB>title", any further column ignored), cycling through each locale's titles as the
// benchmark does.
// Prints "locale<TAB>microseconds per title" for every locale the peer supports.
"use strict";
const fs = require("fs");
const chrono = require("chrono-node");

const kParsers = {
    ar: chrono.ar.casual,
    de: chrono.de.casual,
    en: chrono.en.casual,
    es: chrono.es.casual,
    fr: chrono.fr.casual,
    id: chrono.id.casual,
    it: chrono.it.casual,
    ja: chrono.ja.casual,
    "pt-BR": chrono.pt.casual,
    vi: chrono.vi.casual,
    "zh-Hans": chrono.zh.hans.casual,
    "zh-Hant": chrono.zh.hant.casual,
};
// Wednesday 15 January 2025, 10:00, the benchmark's today.
const kReference = new Date(2025, 0, 15, 10, 0);
const kMinNanoseconds = BigInt(process.env.PEER_MIN_SECONDS || "1") * 1000000000n;

const corpus = new Map();
for (const line of fs.readFileSync(process.argv[2], "utf8").split("\n")) {
    const [locale, title] = line.split("\t");
    if (locale && title) {
        if (!corpus.has(locale)) corpus.set(locale, []);
        corpus.get(locale).push(title);
    }
}

let sink = 0;
for (const [locale, titles] of corpus) {
    const parser = kParsers[locale];
    if (!parser) continue;
    // Warm up until the JIT has settled on the hot paths.
    for (let round = 0; round < 200; ++round) {
        for (const title of titles) sink += parser.parse(title, kReference).length;
    }
    let parsed = 0;
    const begin = process.hrtime.bigint();
    let elapsed = 0n;
    while (elapsed < kMinNanoseconds) {
        for (const title of titles) sink += parser.parse(title, kReference).length;
        parsed += titles.length;
        elapsed = process.hrtime.bigint() - begin;
    }
    console.log(`${locale}\t${(Number(elapsed) / 1000 / parsed).toFixed(2)}`);
}
if (sink < 0) console.log(sink);
