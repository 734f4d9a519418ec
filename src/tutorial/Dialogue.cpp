/*
 * Holds the tutorial's spoken lines in English, Dutch, Swedish and Indonesian, with the balloon's
 * font sizes to go with them. dialogueFor() builds the table for one language, and
 * balloonFontSize() looks a page up in the lists that fontSizes() gives for the language and
 * platform. The two choices are made in separate switches, but both fall back to English, so a
 * language without lines also gets the sizes meant for the English ones. No state is kept: each
 * call builds its result afresh.
 */
#include "tutorial/Dialogue.hpp"

#include <algorithm>
#include <vector>

namespace quillori::match {
namespace {

// The keys have gaps: 5, 8 and 11, for instance, have no line. All four tables hold the same
// twenty keys, so a line added here belongs in the others too. A key given twice would go
// unreported, as the map keeps just one of the two. The views point at string literals, which last
// as long as the program, so a Dialogue can be copied and kept freely.
Dialogue english() {
  // The words and figures follow the scripted match: THEFT is HEFT with the player's T in front,
  // and PERFECTIONS is PERFECTION with the wild card as its S. If the match changes, the lines
  // have to change in all four languages.
  return {
      {{1,
        "Welcome to Quillori - Marovane, the game of stolen words! Tap this balloon and I'll teach you to "
        "play."},
       {2, "The top row is your opponent's. Today that's me. You may use my cards too!"},
       {3, "The bottom row is yours. Every word must begin with a card in your own row."},
       {4, "I'm Vaku, and I live for long words. Follow my finger and stack the cards. Let's quillori!"},
       {6, "PARADISE! Card points × word length: 4 × 8 = 32. Tap Submit to score."},
       {7, "Those points are yours for good, and the gaps get new cards. Now it's my turn!"},
       {9, "I saved HEFT. A saved word stays on the table to grow, but it hasn't scored yet…"},
       {10, "…so it can be stolen! Drag my whole word onto your T. Go on, I dare you."},
       {12, "THEFT! How fitting. Tap Save word to keep it. You can make it longer in a later turn."},
       {13, "Saved words score when you submit them or finish the game. My turn again!"},
       {14, "I submitted GREAT for 15 points. A submitted word is safe: nobody can steal it."},
       {15, "Need a hand? The gods offer four powers, each once a match. Today they are free!"},
       {16, "The Eye of God shows which letters are still in the deck. Open the powers and try it."},
       {18, "Stuck? The Word of God finds the best word on the table and lays it out. Try it!"},
       {20, "PERFECTION! But we can do better. The Call of God brings a wild card worth 5. Make it an S!"},
       {22, "What a prize! Raise the Shield of God, and I can't touch your cards for one round."},
       {23, "Your row is safe from me now. Tap Save word to keep PERFECTIONS."},
       {24, "Bah, nothing to steal! I'll have to make do with my own cards. My turn."},
       {27, "The deck is empty, so it's time to finish. Your saved words score now. Tap Finish!"},
       {28, "No loose letters left: a Quillori! That doubled your score. Now go and play for real!"}}};
}

// The words on the table stay English here, so 4 says that the practice is in English and 12
// translates THEFT, whose joke would otherwise be lost. Controls are named in Dutch, as in Speel
// and Bewaar woord, and should match the labels that the player sees.
Dialogue dutch() {
  return {
      {{1,
        "Welkom bij Quillori - Marovane, het spel van gestolen woorden! Tik op deze ballon, dan leer ik het "
        "je."},
       {2, "De bovenste rij is van je tegenstander. Vandaag ben ik dat. Mijn kaarten mag je ook gebruiken!"},
       {3, "De onderste rij is van jou. Elk woord begint met een kaart uit je eigen rij."},
       {4,
        "Ik ben Vaku. We oefenen in het Engels: volg mijn vinger en stapel de kaarten. Tijd om te "
        "quillori'en!"},
       {6, "PARADISE! Kaartpunten × woordlengte: 4 × 8 = 32. Tik op Speel om te scoren."},
       {7, "Die punten zijn binnen, en de lege plekken krijgen nieuwe kaarten. Nu ben ik aan de beurt!"},
       {9, "Ik heb HEFT bewaard. Zo'n woord blijft liggen om te groeien, maar telt nog niet…"},
       {10, "…en dus kun je het stelen! Sleep mijn hele woord op jouw T. Durf je?"},
       {12, "THEFT, diefstal! Tik op Bewaar woord. In een latere beurt kun je het langer maken."},
       {13, "Bewaarde woorden tellen zodra je ze speelt of het spel afmaakt. Ik ben weer aan de beurt!"},
       {14, "Ik speelde GREAT voor 15 punten. Een gespeeld woord is veilig: niemand kan het stelen."},
       {15, "Hulp nodig? De goden bieden vier krachten, elk één keer per spel. Vandaag zijn ze gratis!"},
       {16, "Het Godenoog toont welke letters nog in de pot zitten. Open de krachten en probeer het."},
       {18, "Zit je vast? Het Godenwoord zoekt het beste woord en legt het voor je klaar. Probeer maar!"},
       {20,
        "PERFECTION! Maar het kan beter. De Godenroep geeft je een joker van 5 punten. Maak er een S van!"},
       {22, "Wat een buit! Met het Godenschild kan ik een ronde lang niet aan je kaarten komen."},
       {23, "Je rij is nu veilig voor mij. Tik op Bewaar woord om PERFECTIONS te houden."},
       {24, "Bah, niets te stelen! Dan moet ik het met mijn eigen kaarten doen. Mijn beurt."},
       {27, "De pot is leeg. Maak het spel af, dan tellen je bewaarde woorden mee!"},
       {28, "Geen losse letters over: een Quillori! Dat verdubbelt je score. Ga nu maar echt spelen!"}}};
}

// In UTF-8 the letters å, ä and ö take two bytes each, so the size() of a view exceeds its number
// of letters. Count letters when judging whether a line fits the balloon.
Dialogue swedish() {
  return {
      {{1,
        "Välkommen till Quillori - Marovane, spelet om stulna ord! Tryck på bubblan så lär jag dig spela."},
       {2, "Den övre raden är motståndarens. I dag är det jag. Du får använda mina kort också!"},
       {3, "Den nedre raden är din. Varje ord måste börja med ett kort i din egen rad."},
       {4, "Jag heter Vaku. Vi övar på engelska: följ mitt finger och stapla korten. Nu quillorar vi!"},
       {6, "PARADISE! Kortpoäng × ordlängd: 4 × 8 = 32. Tryck på Spela för att få poängen."},
       {7, "De poängen är dina, och luckorna fylls med nya kort. Nu är det min tur!"},
       {9, "Jag sparade HEFT. Ett sparat ord ligger kvar och kan växa, men ger inga poäng än…"},
       {10, "…så det går att stjäla! Dra hela mitt ord till ditt T. Om du vågar."},
       {12, "THEFT, stöld! Tryck på Spara ordet. Du kan göra det längre i en senare tur."},
       {13, "Sparade ord ger poäng när du spelar dem eller avslutar matchen. Min tur igen!"},
       {14, "Jag spelade GREAT för 15 poäng. Ett spelat ord är säkert: ingen kan stjäla det."},
       {15, "Behöver du hjälp? Gudarna har fyra krafter, en gång var per match. I dag är de gratis!"},
       {16, "Gudarnas öga visar vilka bokstäver som finns kvar i leken. Öppna krafterna och prova."},
       {18, "Har du kört fast? Gudarnas ord hittar det bästa ordet och lägger ut det. Prova!"},
       {20, "PERFECTION! Men vi kan bättre. Gudarnas rop ger en joker värd 5 poäng. Gör den till ett S!"},
       {22, "Vilket byte! Höj Gudarnas sköld, så kan jag inte röra dina kort på en hel runda."},
       {23, "Nu är din rad skyddad. Tryck på Spara ordet för att behålla PERFECTIONS."},
       {24, "Äsch, inget att stjäla! Jag får nöja mig med mina egna kort. Min tur."},
       {27, "Leken är slut. Tryck på Avsluta matchen, så ger dina sparade ord poäng!"},
       {28, "Inga lösa bokstäver kvar: en Quillori! Det dubblar din poäng. Spela nu på riktigt!"}}};
}

// This language has the longest list in fontSizes(), 17 pages against 11 for English, so a line
// that changes length here may need its size changed there.
Dialogue indonesian() {
  return {
      {{1, "Selamat datang di Quillori - Marovane, permainan curi kata! Ketuk balon ini, nanti aku ajari."},
       {2, "Baris atas milik lawanmu. Hari ini lawanmu aku. Kartuku boleh kamu pakai juga!"},
       {3, "Baris bawah milikmu. Setiap kata harus dimulai dari kartu di barismu sendiri."},
       {4,
        "Aku Vaku. Kita berlatih dalam bahasa Inggris: ikuti jariku dan tumpuk kartunya. Ayo ber-quillori!"},
       {6, "PARADISE! Poin kartu × panjang kata: 4 × 8 = 32. Ketuk Mainkan untuk meraih poin."},
       {7, "Poin itu sudah jadi milikmu, dan tempat kosong diisi kartu baru. Sekarang giliranku!"},
       {9, "Aku menyimpan HEFT. Kata simpanan tetap di meja dan bisa tumbuh, tapi belum dihitung…"},
       {10, "…jadi bisa dicuri! Seret seluruh kataku ke huruf T milikmu. Berani?"},
       {12, "THEFT, pencurian! Ketuk Simpan kata. Kamu bisa memanjangkannya di giliran lain."},
       {13, "Kata simpanan dihitung saat kamu mainkan atau saat permainan selesai. Giliranku lagi!"},
       {14, "Aku memainkan GREAT, 15 poin. Kata yang sudah dimainkan aman: tak bisa dicuri."},
       {15, "Perlu bantuan? Ada empat kekuatan dewa, masing-masing sekali per permainan. Hari ini gratis!"},
       {16, "Mata Dewa menunjukkan huruf yang masih ada di dek. Buka kekuatannya dan cobalah."},
       {18, "Buntu? Sabda Dewa mencari kata terbaik di meja dan menyusunnya untukmu. Cobalah!"},
       {20, "PERFECTION! Masih bisa lebih. Panggilan Dewa memberi kartu bebas bernilai 5. Jadikan huruf S!"},
       {22, "Hebat sekali! Pasang Perisai Dewa, dan aku tak bisa menyentuh kartumu selama satu putaran."},
       {23, "Barismu kini aman dariku. Ketuk Simpan kata untuk menyimpan PERFECTIONS."},
       {24, "Yah, tak ada yang bisa dicuri! Terpaksa pakai kartuku sendiri. Giliranku."},
       {27, "Dek sudah habis. Ketuk Selesaikan permainan, dan kata simpananmu akan dihitung!"},
       {28, "Tak ada huruf tersisa: itulah Quillori! Skormu jadi dua kali lipat. Sekarang main sungguhan!"}}};
}

/// The pages whose words are set at a size of their own, and those sizes.
struct FontSizes {
  // The three lists run in parallel: sizes[i] and androidSizes[i] belong to pages[i]. They must be
  // equally long, since the lookup takes a position from pages and indexes the others without a
  // check.
  std::vector<int> pages;
  std::vector<float> sizes;
  std::vector<float> androidSizes;
};

// A page without an entry keeps the size before it, so an entry may be there just to end an
// earlier one. In Dutch, page 10 is set at s and page 11 goes back to 15, which then lasts until
// 16 asks for 13.
FontSizes fontSizes(rules::Language language, bool isAndroid) {
  // The one size that depends on the platform in the Dutch, Swedish and Indonesian lists. It
  // belongs to page 10 in all three.
  const float s = isAndroid ? 12 : 13;
  switch (language) {
    case rules::Language::Dutch: {
      // s stands fourth, as page 10 does among the pages. It has already settled the platform, so
      // the same list can serve as both sizes and androidSizes.
      std::vector<float> sizes{15, 15, 15, s, 15, 13, 14, 13, 13, 15, 11};
      return {{2, 6, 7, 10, 11, 16, 17, 21, 22, 23, 27}, sizes, sizes};
    }
    case rules::Language::Swedish: {
      // Unlike the Dutch list, this one has entries for 12, 13 and 15: 13 on page 12, back to 15
      // on page 13, and 13 again on page 15. Page 16 has none and keeps that 13.
      std::vector<float> sizes{15, 15, 15, s, 15, 13, 15, 13, 14, 13, 13, 15, 11};
      return {{2, 6, 7, 10, 11, 12, 13, 15, 17, 21, 22, 23, 27}, sizes, sizes};
    }
    case rules::Language::Indonesian: {
      // Page 4 gets 13, page 10 gets s, and pages 21 and 27 get the smallest size, 11. A page
      // added to the list below needs its size at the same position here.
      std::vector<float> sizes{15, 13, 15, 15, s, 15, 13, 15, 13, 14, 13, 13, 11, 15, 15, 14, 11};
      return {{2, 4, 6, 7, 10, 11, 12, 13, 16, 17, 18, 20, 21, 23, 24, 25, 27}, sizes, sizes};
    }
    // English, and any language without a case of its own. Here each platform has its own list,
    // and they differ on two pages: 16 has 13, or 11.5 on Android, and 22 has 13, or 10 on
    // Android.
    default:
      return {{2, 6, 7, 10, 11, 16, 17, 21, 22, 23, 27},
              {15, 15, 15, 15, 15, 13, 14, 13, 13, 15, 13},
              {15, 15, 15, 15, 15, 11.5F, 14, 13, 10, 15, 13}};
  }
}

}  // namespace

std::optional<float> balloonFontSize(rules::Language language, int page, bool isAndroid) {
  const FontSizes table = fontSizes(language, isAndroid);
  // The position among the pages is the index into the sizes. English page 22 is found at position
  // 8, which gives 13, or 10 on Android. Page 3 isn't found and gives nothing, which is no error.
  const auto found = std::ranges::find(table.pages, page);
  if (found == table.pages.end()) return std::nullopt;
  const auto position = found - table.pages.begin();
  return (isAndroid ? table.androidSizes : table.sizes)[position];
}

// A new language needs a case here and another in fontSizes(). With only this one, its lines would
// be set at the sizes chosen for the English text.
Dialogue dialogueFor(rules::Language language) {
  switch (language) {
    case rules::Language::Dutch: return dutch();
    case rules::Language::Swedish: return swedish();
    case rules::Language::Indonesian: return indonesian();
    default: return english();
  }
}

}  // namespace quillori::match
