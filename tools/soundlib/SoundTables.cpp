/*
 * Supplies the fixed tables the plan builds its character, general and syllable folders from, each
 * returned as a new vector per call. Character codes are Windows-1252 bytes; spoken texts, phrases
 * and syllables are UTF-8 strings.
 */
#include "SoundTables.h"

std::vector<unsigned char> SpelledCharacters() {
    std::vector<unsigned char> chars;
    // Order is a to z, then the four umlaut and ß codes, then digits; the plan adds them in this
    // order.
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        chars.push_back(c);
    for (unsigned char c : {0xE4, 0xF6, 0xFC, 0xDF}) // ä ö ü ß
        chars.push_back(c);
    for (unsigned char c = '0'; c <= '9'; ++c)
        chars.push_back(c);
    return chars;
}

std::vector<CharacterSound> CharacterNames() {
    // Each code appears once, so SpelledLine, which does not stop at the first match, speaks one
    // name per mark. Marks become files such as "#35.wav" for '#'.
    return {
        {'!', "Ausrufezeichen"},
        {'"', "Anführungszeichen"},
        {'#', "Raute"},
        {'$', "Dollar"},
        {'%', "Prozent"},
        {'&', "Und-Zeichen"},
        {'\'', "Apostroph"},
        {'(', "Klammer auf"},
        {')', "Klammer zu"},
        {'*', "Stern"},
        {'+', "Plus"},
        {',', "Komma"},
        {'-', "Bindestrich"},
        {'.', "Punkt"},
        {'/', "Schrägstrich"},
        {':', "Doppelpunkt"},
        {';', "Semikolon"},
        {'<', "kleiner als"},
        {'=', "Gleichheitszeichen"},
        {'>', "größer als"},
        {'?', "Fragezeichen"},
        {'@', "Klammeraffe"},
        {'[', "eckige Klammer auf"},
        {'\\', "umgekehrter Schrägstrich"},
        {']', "eckige Klammer zu"},
        {'^', "Zirkumflex"},
        {'_', "Unterstrich"},
        {'`', "Gravis"},
        {'{', "geschweifte Klammer auf"},
        {'|', "senkrechter Strich"},
        {'}', "geschweifte Klammer zu"},
        {'~', "Tilde"},
        {0x80, "Euro"},
        {0x84, "Anführungszeichen unten"},
        {0x93, "Anführungszeichen oben"},
        {0x96, "Gedankenstrich"},
        {0xA7, "Paragraf"},
        {0xB0, "Grad"},
        {0xB2, "hoch zwei"},
        {0xB3, "hoch drei"},
        {0xB4, "Akut"},
        {0xB5, "My"},
    };
}

std::vector<CharacterSound> LetterSounds() {
    // Vowels long, sounds that can be held are held, the others get a short murmur vowel. The
    // German voice turns a v at the end into f; after "v;" it stays voiced.
    const bool held = true;
    // Rows are code, mnemonic and held flag; the plan speaks the mnemonic in Phonemes style and
    // lengthens held rows to kHeldSoundMs.
    return {
        {'a', "a:", held},  {'b', "b@"},         {'c', "k@"},         {'d', "d@"},
        {'e', "e:", held},  {'f', "fff", held},  {'g', "g@"},         {'h', "h@"},
        {'i', "i:", held},  {'j', "j@"},         {'k', "k@"},         {'l', "lll", held},
        {'m', "mmm", held}, {'n', "nnn", held},  {'o', "o:", held},   {'p', "p@"},
        {'q', "kv@"},       {'r', "r@"},         {'s', "sss", held},  {'t', "t@"},
        {'u', "u:", held},  {'v', "fff", held},  {'w', "vvv;", held}, {'x', "ks"},
        {'y', "y:", held},  {'z', "ts"},         {0xE4, "E:", held},  {0xF6, "Y:", held},
        {0xFC, "y:", held}, {0xDF, "sss", held},
    };
}

std::vector<std::string> GeneralPhrases() {
    // The plan turns each phrase to Windows-1252 only to pick its prefix folder, so the first
    // character decides the folder: "Guten Tag" goes to "g".
    return {
        "Guten Morgen",       "Guten Tag",
        "Guten Abend",        "Gute Nacht",
        "Auf Wiedersehen",    "Bis bald",
        "Bis morgen",         "Vielen Dank",
        "Alles Gute",         "Herzlichen Glückwunsch",
        "Frohe Ostern",       "Frohe Weihnachten",
        "Es war einmal",      "Gut gemacht",
        "Sehr gut",           "Weiter so",
        "Noch einmal",        "Wie geht es dir",
        "Schönes Wochenende", "Viel Spaß",
    };
}

std::vector<std::string> Syllables() {
    static const char* const onsets[] = {"b",  "d",  "f",  "g",  "h",  "k",  "l",  "m",
                                         "n",  "p",  "r",  "s",  "t",  "w",  "z",  "sch",
                                         "st", "sp", "kl", "br", "gr", "fr", "tr", "pf"};
    static const char* const vowels[] = {"a", "e", "i", "o", "u", "au", "ei", "ie", "ä", "ö", "ü"};
    std::vector<std::string> syllables;
    // 24 onsets times 11 vowels give 264 syllables in onset-major order ("ba", "be", up to "pfü"),
    // then the 19 endings follow, 283 in all.
    for (const char* onset : onsets)
        for (const char* vowel : vowels)
            syllables.push_back(std::string(onset) + vowel);
    for (const char* ending : {"en", "er", "el", "em", "an", "in", "ung", "chen", "lich", "ig",
                               "ich", "ach", "heit", "keit", "ein", "aus", "auf", "und", "ist"})
        syllables.push_back(ending);
    return syllables;
}
