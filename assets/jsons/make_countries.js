// Writes countries.json, the onboarding's country list: one object per ISO 3166-1 alpha-2
// code with its name in the app's eight languages ("zh" holds the package's Chinese names).
// Run: npm install && node make_countries.js
const fs = require("fs");
const path = require("path");
const countries = require("i18n-iso-countries");

const languages = ["en", "ar", "es", "fr", "hi", "zh", "tr", "de"];
for (const lang of languages)
  countries.registerLocale(require(`i18n-iso-countries/langs/${lang}.json`));

const codes = Object.keys(countries.getAlpha2Codes()).sort();
const list = codes.map((code) => {
  const entry = { c: code };
  for (const lang of languages) {
    const name = countries.getName(code, lang);
    if (name) entry[lang] = name;
  }
  return entry;
});
const text = "[\n" + list.map((entry) => JSON.stringify(entry)).join(",\n") + "\n]\n";
fs.writeFileSync(path.join(__dirname, "countries.json"), text);
console.log(`${list.length} countries`);
