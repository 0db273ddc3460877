/*
 * Each table is one text of comma-separated "charset=collation" pairs, and the table is read by
 * splitting it first with charsetPairs. Then charsetsOf lists each character set once, in the
 * order it first appears. collationsOf filters the pairs for one character set and skips empty
 * collations. registeredClientCharset works on its own and turns a chosen character set into the
 * one a registered connection keeps. The dialogs fill their charset combos from charsetsOf and
 * their collation combos from collationsOf.
 */
#include "connections/CreateDatabaseCharsets.h"

// The first pair, "default=", has an empty collation. So "default" shows up as a character set but
// has no collations of its own. Within a group the order is not alphabetical: for latin1,
// collationsOf gives latin1_swedish_ci first.
QString mysqlCharsetTable()
{
    // The text ends without a comma. A trailing comma would add an empty pair, and that would make
    // "" a character set in charsetsOf.
    return QStringLiteral(
        "default=,armscii8=armscii8_bin,armscii8=armscii8_general_ci,ascii=ascii_bin,"
        "ascii=ascii_general_ci,big5=big5_chinese_ci,big5=big5_bin,binary=binary,"
        "cp1250=cp1250_general_ci,cp1250=cp1250_polish_ci,cp1250=cp1250_bin,cp1250=cp1250_croatian_ci,"
        "cp1250=cp1250_czech_cs,cp1251=cp1251_general_cs,cp1251=cp1251_general_ci,cp1251=cp1251_bin,"
        "cp1251=cp1251_ukrainian_ci,cp1251=cp1251_bulgarian_ci,cp1256=cp1256_bin,"
        "cp1256=cp1256_general_ci,cp1257=cp1257_general_ci,cp1257=cp1257_bin,cp1257=cp1257_lithuanian_ci,"
        "cp850=cp850_bin,cp850=cp850_general_ci,cp852=cp852_bin,cp852=cp852_general_ci,cp866=cp866_bin,"
        "cp866=cp866_general_ci,cp932=cp932_bin,cp932=cp932_japanese_ci,dec8=dec8_bin,"
        "dec8=dec8_swedish_ci,eucjpms=eucjpms_bin,eucjpms=eucjpms_japanese_ci,euckr=euckr_bin,"
        "euckr=euckr_korean_ci,gb2312=gb2312_bin,gb2312=gb2312_chinese_ci,gbk=gbk_bin,gbk=gbk_chinese_ci,"
        "geostd8=geostd8_bin,geostd8=geostd8_general_ci,greek=greek_bin,greek=greek_general_ci,"
        "hebrew=hebrew_bin,hebrew=hebrew_general_ci,hp8=hp8_bin,hp8=hp8_english_ci,keybcs2=keybcs2_bin,"
        "keybcs2=keybcs2_general_ci,koi8r=koi8r_bin,koi8r=koi8r_general_ci,koi8u=koi8u_bin,"
        "koi8u=koi8u_general_ci,latin1=latin1_swedish_ci,latin1=latin1_german1_ci,"
        "latin1=latin1_spanish_ci,latin1=latin1_general_cs,latin1=latin1_general_ci,latin1=latin1_bin,"
        "latin1=latin1_german2_ci,latin1=latin1_danish_ci,latin2=latin2_croatian_ci,"
        "latin2=latin2_hungarian_ci,latin2=latin2_general_ci,latin2=latin2_czech_cs,latin2=latin2_bin,"
        "latin5=latin5_bin,latin5=latin5_turkish_ci,latin7=latin7_bin,latin7=latin7_general_cs,"
        "latin7=latin7_general_ci,latin7=latin7_estonian_cs,macce=macce_bin,macce=macce_general_ci,"
        "macroman=macroman_bin,macroman=macroman_general_ci,sjis=sjis_bin,sjis=sjis_japanese_ci,"
        "swe7=swe7_bin,swe7=swe7_swedish_ci,tis620=tis620_bin,tis620=tis620_thai_ci,"
        "ucs2=ucs2_hungarian_ci,ucs2=ucs2_spanish_ci,ucs2=ucs2_esperanto_ci,ucs2=ucs2_estonian_ci,"
        "ucs2=ucs2_persian_ci,ucs2=ucs2_polish_ci,ucs2=ucs2_roman_ci,ucs2=ucs2_slovenian_ci,"
        "ucs2=ucs2_spanish2_ci,ucs2=ucs2_romanian_ci,ucs2=ucs2_slovak_ci,ucs2=ucs2_latvian_ci,"
        "ucs2=ucs2_lithuanian_ci,ucs2=ucs2_icelandic_ci,ucs2=ucs2_danish_ci,ucs2=ucs2_unicode_ci,"
        "ucs2=ucs2_czech_ci,ucs2=ucs2_bin,ucs2=ucs2_turkish_ci,ucs2=ucs2_general_ci,ucs2=ucs2_sinhala_ci,"
        "ucs2=ucs2_swedish_ci,ujis=ujis_bin,ujis=ujis_japanese_ci,utf16=utf16_general_ci,"
        "utf16=utf16_sinhala_ci,utf16=utf16_swedish_ci,utf16=utf16_hungarian_ci,utf16=utf16_spanish_ci,"
        "utf16=utf16_esperanto_ci,utf16=utf16_estonian_ci,utf16=utf16_persian_ci,utf16=utf16_polish_ci,"
        "utf16=utf16_roman_ci,utf16=utf16_slovenian_ci,utf16=utf16_spanish2_ci,utf16=utf16_romanian_ci,"
        "utf16=utf16_slovak_ci,utf16=utf16_latvian_ci,utf16=utf16_lithuanian_ci,utf16=utf16_icelandic_ci,"
        "utf16=utf16_danish_ci,utf16=utf16_unicode_ci,utf16=utf16_czech_ci,utf16=utf16_bin,"
        "utf16=utf16_turkish_ci,utf32=utf32_romanian_ci,utf32=utf32_slovak_ci,utf32=utf32_latvian_ci,"
        "utf32=utf32_lithuanian_ci,utf32=utf32_icelandic_ci,utf32=utf32_danish_ci,utf32=utf32_unicode_ci,"
        "utf32=utf32_czech_ci,utf32=utf32_bin,utf32=utf32_turkish_ci,utf32=utf32_general_ci,"
        "utf32=utf32_sinhala_ci,utf32=utf32_swedish_ci,utf32=utf32_hungarian_ci,utf32=utf32_spanish_ci,"
        "utf32=utf32_esperanto_ci,utf32=utf32_estonian_ci,utf32=utf32_persian_ci,utf32=utf32_polish_ci,"
        "utf32=utf32_roman_ci,utf32=utf32_slovenian_ci,utf32=utf32_spanish2_ci,utf8=utf8_sinhala_ci,"
        "utf8=utf8_swedish_ci,utf8=utf8_hungarian_ci,utf8=utf8_spanish_ci,utf8=utf8_esperanto_ci,"
        "utf8=utf8_estonian_ci,utf8=utf8_persian_ci,utf8=utf8_polish_ci,utf8=utf8_roman_ci,"
        "utf8=utf8_slovenian_ci,utf8=utf8_spanish2_ci,utf8=utf8_romanian_ci,utf8=utf8_slovak_ci,"
        "utf8=utf8_latvian_ci,utf8=utf8_lithuanian_ci,utf8=utf8_icelandic_ci,utf8=utf8_danish_ci,"
        "utf8=utf8_unicode_ci,utf8=utf8_czech_ci,utf8=utf8_bin,utf8=utf8_turkish_ci,utf8=utf8_general_ci,"
        "utf8mb4=utf8mb4_spanish2_ci,utf8mb4=utf8mb4_romanian_ci,utf8mb4=utf8mb4_slovak_ci,"
        "utf8mb4=utf8mb4_latvian_ci,utf8mb4=utf8mb4_lithuanian_ci,utf8mb4=utf8mb4_icelandic_ci,"
        "utf8mb4=utf8mb4_danish_ci,utf8mb4=utf8mb4_unicode_ci,utf8mb4=utf8mb4_czech_ci,"
        "utf8mb4=utf8mb4_bin,utf8mb4=utf8mb4_turkish_ci,utf8mb4=utf8mb4_general_ci,"
        "utf8mb4=utf8mb4_sinhala_ci,utf8mb4=utf8mb4_swedish_ci,utf8mb4=utf8mb4_hungarian_ci,"
        "utf8mb4=utf8mb4_spanish_ci,utf8mb4=utf8mb4_esperanto_ci,utf8mb4=utf8mb4_estonian_ci,"
        "utf8mb4=utf8mb4_persian_ci,utf8mb4=utf8mb4_polish_ci,utf8mb4=utf8mb4_roman_ci,"
        "utf8mb4=utf8mb4_slovenian_ci");
}

// NONE appears twice: "NONE=" yields no collation, and "NONE=NONE" yields one. After
// fillCollationList, NONE therefore offers "" and "NONE".
QString firebirdCharsetTable()
{
    return QStringLiteral(
        "NONE=,NONE=NONE,ASCII=ASCII,BIG_5=BIG_5,CP943C=CP943C,CP943C=CP943C_UNICODE,CYRL=CYRL,"
        "CYRL=DB_RUS,CYRL=PDOX_CYRL,DOS437=DB_DEU437,DOS437=DB_ESP437,DOS437=DB_FIN437,DOS437=DB_FRA437,"
        "DOS437=DB_ITA437,DOS437=DB_NLD437,DOS437=DB_SVE437,DOS437=DB_UK437,DOS437=DB_US437,"
        "DOS437=DOS437,DOS437=PDOX_ASCII,DOS437=PDOX_INTL,DOS437=PDOX_SWEDFIN,DOS737=DOS737,"
        "DOS775=DOS775,DOS850=DB_DEU850,DOS850=DB_ESP850,DOS850=DB_FRA850,DOS850=DB_FRC850,"
        "DOS850=DB_ITA850,DOS850=DB_NLD850,DOS850=DB_PTB850,DOS850=DB_SVE850,DOS850=DB_UK850,"
        "DOS850=DB_US850,DOS850=DOS850,DOS852=DB_CSY,DOS852=DB_PLK,DOS852=DB_SLO,DOS852=DOS852,"
        "DOS852=PDOX_CSY,DOS852=PDOX_HUN,DOS852=PDOX_PLK,DOS852=PDOX_SLO,DOS857=DB_TRK,DOS857=DOS857,"
        "DOS858=DOS858,DOS860=DB_PTG860,DOS860=DOS860,DOS861=DOS861,DOS861=PDOX_ISL,DOS862=DOS862,"
        "DOS863=DB_FRC863,DOS863=DOS863,DOS864=DOS864,DOS865=DB_DAN865,DOS865=DB_NOR865,DOS865=DOS865,"
        "DOS865=PDOX_NORDAN4,DOS866=DOS866,DOS869=DOS869,EUCJ_0208=EUCJ_0208,GB18030=GB18030,"
        "GB18030=GB18030_UNICODE,GBK=GBK,GBK=GBK_UNICODE,GB_2312=GB_2312,ISO8859_1=DA_DA,ISO8859_1=DE_DE,"
        "ISO8859_1=DU_NL,ISO8859_1=EN_UK,ISO8859_1=EN_US,ISO8859_1=ES_ES,ISO8859_1=ES_ES_CI_AI,"
        "ISO8859_1=FI_FI,ISO8859_1=FR_CA,ISO8859_1=FR_FR,ISO8859_1=FR_FR_CI_AI,ISO8859_1=ISO8859_1,"
        "ISO8859_1=IS_IS,ISO8859_1=IT_IT,ISO8859_1=NO_NO,ISO8859_1=PT_BR,ISO8859_1=PT_PT,ISO8859_1=SV_SV,"
        "ISO8859_13=ISO8859_13,ISO8859_13=LT_LT,ISO8859_2=CS_CZ,ISO8859_2=ISO8859_2,ISO8859_2=ISO_HUN,"
        "ISO8859_2=ISO_PLK,ISO8859_3=ISO8859_3,ISO8859_4=ISO8859_4,ISO8859_5=ISO8859_5,"
        "ISO8859_6=ISO8859_6,ISO8859_7=ISO8859_7,ISO8859_8=ISO8859_8,ISO8859_9=ISO8859_9,KOI8R=KOI8R,"
        "KOI8R=KOI8R_RU,KOI8U=KOI8U,KOI8U=KOI8U_UA,KSC_5601=KSC_5601,KSC_5601=KSC_DICTIONARY,NEXT=NEXT,"
        "NEXT=NXT_DEU,NEXT=NXT_ESP,NEXT=NXT_FRA,NEXT=NXT_ITA,NEXT=NXT_US,OCTETS=OCTETS,"
        "SJIS_0208=SJIS_0208,TIS620=TIS620,TIS620=TIS620_UNICODE,UNICODE_FSS=UNICODE_FSS,UTF8=UCS_BASIC,"
        "UTF8=UNICODE,UTF8=UNICODE_CI,UTF8=UNICODE_CI_AI,UTF8=UTF8,WIN1250=BS_BA,WIN1250=PXW_CSY,"
        "WIN1250=PXW_HUN,WIN1250=PXW_HUNDC,WIN1250=PXW_PLK,WIN1250=PXW_SLOV,WIN1250=WIN1250,"
        "WIN1250=WIN_CZ,WIN1250=WIN_CZ_CI_AI,WIN1251=PXW_CYRL,WIN1251=WIN1251,WIN1251=WIN1251_UA,"
        "WIN1252=PXW_INTL,WIN1252=PXW_INTL850,WIN1252=PXW_NORDAN4,WIN1252=PXW_SPAN,WIN1252=PXW_SWEDFIN,"
        "WIN1252=WIN1252,WIN1252=WIN_PTBR,WIN1253=PXW_GREEK,WIN1253=WIN1253,WIN1254=PXW_TURK,"
        "WIN1254=WIN1254,WIN1255=WIN1255,WIN1256=WIN1256,WIN1257=WIN1257,WIN1257=WIN1257_EE,"
        "WIN1257=WIN1257_LT,WIN1257=WIN1257_LV,WIN1258=WIN1258");
}

QStringList charsetPairs(const QString &table)
{
    // Empty parts are kept, so "a=x,,b=y" gives three pairs, the middle one "" with the character
    // set "".
    return table.split(QLatin1Char(','));
}

namespace {

QString charsetOfPair(const QString &pair)
{
    // This takes the text before the first '='. For example, "binary=binary" gives "binary". A
    // pair with no '=' is returned whole.
    return pair.section(QLatin1Char('='), 0, 0);
}

} // namespace

// Each pair is checked against the list built so far, so a character set that turned up again
// further down would keep its first place and not be listed twice.
QStringList charsetsOf(const QStringList &pairs)
{
    QStringList charsets;
    for (const QString &pair : pairs) {
        const QString charset = charsetOfPair(pair);
        if (!charsets.contains(charset))
            charsets.append(charset);
    }
    return charsets;
}

QStringList collationsOf(const QStringList &pairs, const QString &charset)
{
    QStringList collations;
    for (const QString &pair : pairs) {
        // This takes everything after the first '=', including any later '='. "default=" gives "",
        // which the test below skips.
        const QString collation = pair.section(QLatin1Char('='), 1);
        // The match is exact and case-sensitive. "UTF8" finds the Firebird pairs but "utf8" does
        // not, and an unknown character set gives an empty list. For "NONE" the result is just
        // ["NONE"].
        if (charsetOfPair(pair) == charset && !collation.isEmpty())
            collations.append(collation);
    }
    return collations;
}

// The list is built once, on the first call. For example, "utf8mb4" is returned as is, while
// "utf16" or "default" give "". The test is case-sensitive, so "UTF16" passes through unchanged.
QString registeredClientCharset(const QString &charset)
{
    static const QStringList unusable{QStringLiteral("default"), QStringLiteral("ucs2"), QStringLiteral("utf16"),
                                      QStringLiteral("utf16le"), QStringLiteral("utf32")};
    return unusable.contains(charset) ? QString() : charset;
}
