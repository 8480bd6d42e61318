// Writes countries.json, the onboarding's country list: one object per country code with its
// name in the app's eight languages, from CLDR's territory names ("zh" holds Traditional
// Chinese, zh-Hant). Run: npm install && node make_countries.js
const fs = require("fs");
const path = require("path");

const languages = { en: "en", ar: "ar", es: "es", fr: "fr", hi: "hi", zh: "zh-Hant", tr: "tr", de: "de" };
// Places whose plain name carries a status ("Hong Kong SAR China"): the short form names the place.
const shortNamed = ["HK", "MO", "PS", "MM"];

const supplemental = (name) => require(`cldr-core/supplemental/${name}.json`).supplemental;
const territoryNames = (locale) =>
  require(`cldr-localenames-full/main/${locale}/territories.json`).main[locale].localeDisplayNames.territories;

// The countries: two-letter territories that a region contains (groupings such as the EU and
// deprecated codes are listed apart), that hold no others, and that have an ISO numeric code.
const containment = supplemental("territoryContainment").territoryContainment;
const regions = Object.keys(containment).filter((key) => !key.includes("-status-"));
const contained = new Set(regions.flatMap((region) => containment[region]._contains));
const codeMappings = supplemental("codeMappings").codeMappings;
const codes = Object.keys(territoryNames("en"))
  .filter((code) => /^[A-Z]{2}$/.test(code) && contained.has(code) && !regions.includes(code))
  .filter((code) => codeMappings[code] && codeMappings[code]._numeric)
  .sort();

const names = Object.fromEntries(Object.entries(languages).map(([key, locale]) => [key, territoryNames(locale)]));
const list = codes.map((code) => {
  const entry = { c: code };
  for (const key of Object.keys(languages)) {
    const name = (shortNamed.includes(code) && names[key][`${code}-alt-short`]) || names[key][code];
    if (name) entry[key] = name;
  }
  return entry;
});
const text = "[\n" + list.map((entry) => JSON.stringify(entry)).join(",\n") + "\n]\n";
fs.writeFileSync(path.join(__dirname, "countries.json"), text);
console.log(`${list.length} countries`);
