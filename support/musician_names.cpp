/*
 * Builds lists of musicians' names from small tables of given names, family names and digits, one
 * set for each script. The tables repeat as the list grows, and the running number at the end
 * keeps the names apart.
 */
#include "musician_names.h"

#include <cstddef>
#include <map>

namespace kvbench {

namespace {

struct Names {
  std::vector<std::string> given, family, digits;
};

const std::vector<std::string> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Among them, names whose letters combine: "Ala'a" and "Salama" join lam and alef.
const std::map<std::string, Names>& scripts() {
  static const std::map<std::string, Names> all = {
      {"latin", {{"Player"}, {}, kDigits}},
      {"accents",
       {{"Jose\u0301", "Zoe\u0308", "Rene\u0301e", "Ana\u0303", "C\u0327elik", "Bjo\u0308rn", "Ame\u0301lie"},
        {"Nun\u0303ez", "Mu\u0308ller", "Dvor\u030ca\u0301k", "Gonc\u0327alves", "Ho\u0308gberg", "Le\u0301ger"},
        kDigits}},
      {"hebrew",
       {{"אברהם", "שרה", "יעקב", "רחל", "משה", "מרים", "דוד", "אסתר"},
        {"כהן", "לוי", "מזרחי", "פרץ", "ביטון", "אברהמי", "פרידמן"},
        kDigits}},
      {"arabic",
       {{"محمد", "فاطمة", "أحمد", "عائشة", "يوسف", "مريم", "عبد الله", "خديجة", "علاء"},
        {"الحسيني", "المصري", "بن علي", "العمري", "الشامي", "حداد", "الخطيب", "سلامة"},
        {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"}}},
      {"japanese",
       {{"太郎", "花子", "健一", "さくら", "翔太", "美咲", "大輔"},
        {"佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "山本", "中村"},
        kDigits}},
  };
  return all;
}

}  // namespace

// These labels are the keys of scripts(); musicianNames() looks a script up with at(), which
// throws std::out_of_range for an unknown one.
const std::vector<std::string>& nameScripts() {
  static const std::vector<std::string> labels = {"latin", "accents", "hebrew", "arabic", "japanese"};
  return labels;
}

std::vector<std::string> musicianNames(const std::string& script, int count) {
  const Names& n = scripts().at(script);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name = n.given[static_cast<std::size_t>(i) % n.given.size()] + " ";
    // The family name moves on after seven musicians: in "accents", number 10 takes given name 3
    // and family name 1. The test for an empty list, as "latin" has, avoids a remainder by zero.
    if (!n.family.empty()) name += n.family[static_cast<std::size_t>(i / 7) % n.family.size()] + " ";
    std::string number;
    int rest = i;
    // Digits come out lowest first, so each goes in at the front; the do loop gives musician 0 a
    // digit too.
    do {
      number.insert(0, n.digits[static_cast<std::size_t>(rest % 10)]);
      rest /= 10;
    } while (rest > 0);
    names.push_back(name + number);
  }
  return names;
}

}  // namespace kvbench
