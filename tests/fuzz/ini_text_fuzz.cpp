// Feeds arbitrary bytes to the INI text model: parsing, look-ups and every
// edit must stay inside the text; every name listed must be found again;
// many values set in one pass give what setting them in turn gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_machine.h"
#include "platform/profile/ini_text.h"

namespace ini = platform::profile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tessaly::fuzz::Bytes(data, size);
  ini::IniDocument document(bytes);
  std::string section = "Section", key = "Key";
  for (const auto& name : document.SectionNames()) {
    const ini::IniSection* found = document.FindSection(name);
    if (!found) __builtin_trap();
    section = name;
    for (const auto& keyName : document.KeyNames(*found)) {
      if (!document.FindKey(*found, keyName)) __builtin_trap();
      key = keyName;
    }
    document.BodyLines(*found);
  }
  ini::IniDocument reread(ini::SetIniValue(bytes, section, key, "value"));
  reread.SectionNames();
  ini::RemoveIniKey(bytes, section, key);
  ini::RemoveIniSection(bytes, section);
  ini::ReplaceIniSection(bytes, section, {"a=1", "b=2"});
  const std::vector<ini::IniValue> edits = {
      {section, key, "1"}, {section, "New", "2"}, {"Added", key, "3"}, {section, key, "4"}, {"added ", "x", "5"}};
  std::string inTurn(bytes);
  for (const auto& edit : edits) inTurn = ini::SetIniValue(inTurn, edit.section, edit.key, edit.value);
  if (ini::SetIniValues(bytes, edits) != inTurn) __builtin_trap();
  return 0;
}
