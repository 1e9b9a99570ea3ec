/*
 * Looks up the arrangement function for a tableau style in a table that is built on first use.
 * Each key is a three-digit style string. The lookup returns the matching function, or null for a
 * style that is not listed, such as "102".
 */
#include "table/special_layouts.h"

#include <map>

#include "table/special_layouts_detail.h"

namespace pz {

namespace {

using namespace layouts;

const std::map<std::string_view, SpecialLayout>& byStyle() {
  // The map is a function-local static, so it is built on the first call. Its string_view keys
  // point at literals and so stay valid.
  static const std::map<std::string_view, SpecialLayout> table = {
      {"051", l051}, {"052", l052}, {"053", l053}, {"054", l054}, {"055", l055},
      {"056", l056}, {"057", l057}, {"058", l058}, {"059", l059}, {"060", l060},
      {"061", l061}, {"062", l062}, {"063", l063}, {"064", l064}, {"065", l065},
      {"066", l066}, {"067", l067}, {"068", l068}, {"069", l069}, {"070", l070},
      {"071", l071}, {"072", l072}, {"073", l073}, {"074", l074}, {"075", l075},
      {"076", l076}, {"077", l077}, {"078", l078}, {"079", l079}, {"080", l080},
      {"081", l081}, {"082", l082}, {"083", l083}, {"084", l084}, {"085", l085},
      {"086", l086}, {"087", l087}, {"088", l088}, {"089", l089}, {"090", l090},
      {"091", l091}, {"092", l092}, {"093", l093}, {"094", l094}, {"095", l095},
      {"096", l096}, {"097", l097}, {"098", l098}, {"099", l099}, {"100", l100},
      {"101", l101}, {"103", l103}, {"104", l104}, {"105", l105}, {"106", l106},
      {"107", l107}, {"108", l108}, {"109", l109}, {"110", l110},
  };
  return table;
}


}  // namespace

SpecialLayout fnFindSpecialLayout(std::string_view style) {
  const auto& t = byStyle();
  const auto it = t.find(style);
  // std::map with string_view keys compares by content, so any view equal to a key matches; e.g.
  // "102" and "" both give null.
  return it == t.end() ? nullptr : it->second;
}

}  // namespace pz
