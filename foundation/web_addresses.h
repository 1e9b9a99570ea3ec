// Every web page and mail address the program opens or shows: the about
// box, the newsletter, the update and champions commands and the overall
// score's publishing page take them from here.
#pragma once

namespace pz::web {

inline constexpr const char* HomePage = "www.halvorne.example/parvenza";
inline constexpr const char* DownloadPage = "www.halvorne.example/parvenza/download.html";
inline constexpr const char* ChampionsPage = "www.halvorne.example/parvenza/champions.html";
inline constexpr const char* ScoreSubmitPage = "www.halvorne.example/parvenza/submit_score.html";
inline constexpr const char* NewsletterPage = "www.halvorne.example/parvenza/newsletter.html";

inline constexpr const char* InfoMail = "info@halvorne.example";
inline constexpr const char* SalesMail = "sales@halvorne.example";
inline constexpr const char* SupportMail = "support@halvorne.example";
inline constexpr const char* NewsletterMail = "news@halvorne.example";

}  // namespace pz::web
