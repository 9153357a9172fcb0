#!/bin/bash
# Writes the tables of this folder as a surveyor's spreadsheet saves them: each workbook is made
# as a Gnumeric file and saved as text by Gnumeric's ssconvert (Debian: gnumeric), and the *_lo_*
# ones as a flat OpenDocument sheet saved as text by LibreOffice (Debian: libreoffice-calc), in the
# forms named below. The point list beside each workbook (*.points.txt) is what its tables must
# become. Run it from anywhere: bash tests/data/spreadsheet_tables/make_tables.sh
set -euo pipefail
cd "$(dirname "$0")"
command -v ssconvert >/dev/null || { echo "ssconvert is missing: apt-get install gnumeric" >&2; exit 1; }
command -v soffice >/dev/null || { echo "soffice is missing: apt-get install libreoffice-calc" >&2; exit 1; }
locale -a | grep -qi '^ru_RU\.utf-\?8$' || { echo "the locale ru_RU.UTF-8 is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# workbook FORMAT [FIRST] < rows, their cells split by "|": a Gnumeric workbook of one sheet on
# standard output, the numbers of the columns from FIRST on (from 0; 0 unless given) in FORMAT.
workbook() {
  local format=$1 first=${2:-0} row=0 cells="" maxcol=0 line col v
  while IFS= read -r line; do
    IFS='|' read -r -a fields <<<"$line"
    for col in "${!fields[@]}"; do
      v=${fields[$col]}
      [ -z "$v" ] && continue
      ((col > maxcol)) && maxcol=$col
      v=${v//&/\&amp;}
      v=${v//</\&lt;}
      v=${v//\"/\&quot;}
      if [[ $v =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; then
        cells+="<gnm:Cell Row=\"$row\" Col=\"$col\" ValueType=\"40\">$v</gnm:Cell>"$'\n'
      else
        cells+="<gnm:Cell Row=\"$row\" Col=\"$col\" ValueType=\"60\">$v</gnm:Cell>"$'\n'
      fi
    done
    row=$((row + 1))
  done
  cat <<XML
<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
<gnm:SheetNameIndex><gnm:SheetName>Лист1</gnm:SheetName></gnm:SheetNameIndex>
<gnm:Sheets><gnm:Sheet>
<gnm:Name>Лист1</gnm:Name><gnm:MaxCol>$maxcol</gnm:MaxCol><gnm:MaxRow>$((row - 1))</gnm:MaxRow>
<gnm:Styles><gnm:StyleRegion startCol="$first" startRow="0" endCol="$maxcol" endRow="$((row - 1))"><gnm:Style Format="$format"/></gnm:StyleRegion></gnm:Styles>
<gnm:Cells>
$cells</gnm:Cells>
</gnm:Sheet></gnm:Sheets>
</gnm:Workbook>
XML
}

# save WORKBOOK OUTPUT SEPARATOR CHARSET LOCALE [EOL]: the sheet as text, numbers as shown.
save() {
  ssconvert -T Gnumeric_stf:stf_assistant \
    -O "separator=\"$3\" format=preserve charset=$4 locale=$5 eol=${6:-unix}" "$work/$1.gnumeric" "$2" 2>/dev/null
}

# Thousands grouped, in every form a spreadsheet saves them in.
workbook '#,##0.000' >"$work/grouped.gnumeric" <<'ROWS'
Имя|X|Y|H
Rp1|2254100.125|6512300.5|101.3
Rp2|2254105|6512310|99.875
Orlan|2254110.5|6512295.75|1.25
ROWS
save grouped grouped_ru_utf8_semicolon.csv ';' UTF-8 ru_RU.utf8              # narrow no-break spaces
save grouped grouped_ru_windows1251_semicolon.csv ';' CP1251 ru_RU.utf8 windows  # no-break spaces
save grouped grouped_ru_utf8_comma.csv ',' UTF-8 ru_RU.utf8                  # quoted, decimal commas
save grouped grouped_ru_utf16_tab.txt $'\t' UTF-16LE ru_RU.utf8 windows      # "Unicode text"
save grouped grouped_en_utf8_tab.txt $'\t' UTF-8 C                           # 2,254,100.125
save grouped grouped_en_utf8_semicolon.csv ';' UTF-8 C
printf '%s\r\n' "     3" "Rp1 2254100.125 6512300.500 101.300" "Rp2 2254105.000 6512310.000 99.875" \
  "Orlan 2254110.500 6512295.750 1.250" >grouped.points.txt

# A local grid of negative coordinates: the minus sign U+2212, which Windows-1251 has not.
workbook '0.000' >"$work/negative.gnumeric" <<'ROWS'
Имя|X|Y|H
Rp1|-120.5|35.25|-2.125
Rp2|14|-8.75|0.5
ROWS
save negative negative_ru_utf8_semicolon.csv ';' UTF-8 ru_RU.utf8
save negative negative_ru_utf16_tab.txt $'\t' UTF-16LE ru_RU.utf8 windows
save negative negative_ru_windows1251_semicolon.csv ';' CP1251 ru_RU.utf8 windows  # a dash for the minus
printf '%s\r\n' "     2" "Rp1 -120.500 35.250 -2.125" "Rp2 14.000 -8.750 0.500" >negative.points.txt

# A numbered catalogue under a title: the running number first, the names after it, the Cyrillic
# letters of a Russian catalogue's labels with their units, notes holding ";", "," and '"'.
workbook '0.000' 2 >"$work/catalogue.gnumeric" <<'ROWS'
Каталог координат пунктов
Система координат местная, высоты Балтийские
№ п/п|Название пункта|Х, м|У, м|Н, м|Примечание
1|Rp1|2254100.125|6512300.5|101.3|грунтовый; "сохранился", окопан
2|Rp2|2254105|6512310|99.875|стенной, "Рп 2"
3|Orlan|2254110.5|6512295.75|1.25|
ROWS
save catalogue catalogue_ru_windows1251_semicolon.csv ';' CP1251 ru_RU.utf8 windows
save catalogue catalogue_ru_utf8_tab.txt $'\t' UTF-8 ru_RU.utf8

# A header in two rows: the coordinates' labels under a label that spans them, the height's above.
workbook '0.000' >"$work/two_rows.gnumeric" <<'ROWS'
Точка|Координаты, м||Отметка, м|Примечание
|X|Y||
Rp1|2254100.125|6512300.5|101.3|
Rp2|2254105|6512310|99.875|на стене
Orlan|2254110.5|6512295.75|1.25|
ROWS
save two_rows two_row_header_ru_utf8_semicolon.csv ';' UTF-8 ru_RU.utf8

# sheet LANGUAGE COUNTRY [FIRST] < rows, their cells split by "|": a flat OpenDocument sheet on
# standard output, the numbers of the columns from FIRST on shown with three decimals, grouped in
# thousands as the language writes them.
sheet() {
  local language=$1 country=$2 first=${3:-0} line col v rows=""
  while IFS= read -r line; do
    IFS='|' read -r -a fields <<<"$line"
    rows+="<table:table-row>"
    for col in "${!fields[@]}"; do
      v=${fields[$col]}
      v=${v//&/\&amp;}
      v=${v//</\&lt;}
      if [[ $v =~ ^-?[0-9]+(\.[0-9]+)?$ ]] && ((col >= first)); then
        rows+="<table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" office:value=\"$v\"/>"
      elif [[ $v =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; then
        rows+="<table:table-cell office:value-type=\"float\" office:value=\"$v\"/>"
      elif [ -n "$v" ]; then
        rows+="<table:table-cell office:value-type=\"string\"><text:p>$v</text:p></table:table-cell>"
      else
        rows+="<table:table-cell/>"
      fi
    done
    rows+="</table:table-row>"$'\n'
  done
  cat <<XML
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:number-style style:name="N1" number:language="$language" number:country="$country"><number:number number:decimal-places="3" number:min-decimal-places="3" number:min-integer-digits="1" number:grouping="true"/></number:number-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Лист1">
$rows</table:table></office:spreadsheet></office:body></office:document>
XML
}

# lo_save SHEET OUTPUT SEPARATOR CHARSET: the sheet as text, numbers as shown, by LibreOffice's
# own CSV filter (its options: the separator's and the quote's codes, the character set, 76 for
# UTF-8, 34 for Windows-1251 and 65535 for UTF-16; cells as shown).
lo_save() {
  soffice -env:UserInstallation="file://$work/profile" --headless \
    --convert-to "csv:Text - txt - csv (StarCalc):$3,34,$4,1,,0,false,true,true" --outdir "$work/out" \
    "$work/$1.fods" >/dev/null 2>&1
  mv "$work/out/$1.csv" "$2"
}

# The thousands as LibreOffice groups them: a no-break space in Russian (in UTF-8 as well), a
# comma in English.
sheet ru RU >"$work/grouped_ru.fods" <<'ROWS'
Имя|X|Y|H
Rp1|2254100.125|6512300.5|101.3
Rp2|2254105|6512310|99.875
Orlan|2254110.5|6512295.75|1.25
ROWS
sed 's/language="ru" number:country="RU"/language="en" number:country="US"/' "$work/grouped_ru.fods" >"$work/grouped_en.fods"
lo_save grouped_ru grouped_lo_ru_utf8_semicolon.csv 59 76
lo_save grouped_ru grouped_lo_ru_windows1251_semicolon.csv 59 34
lo_save grouped_ru grouped_lo_ru_utf8_comma.csv 44 76
lo_save grouped_ru grouped_lo_ru_utf16_tab.txt 9 65535
lo_save grouped_en grouped_lo_en_utf8_comma.csv 44 76

# The numbered catalogue under its title lines with notes holding ";", "," and '"', saved with ","
# between the fields: the notes, the labels with units and the decimal commas stand in quotes.
sheet ru RU 2 >"$work/catalogue_ru.fods" <<'ROWS'
Каталог координат пунктов
Система координат местная, высоты Балтийские
№ п/п|Название пункта|Х, м|У, м|Н, м|Примечание
1|Rp1|2254100.125|6512300.5|101.3|грунтовый; "сохранился", окопан
2|Rp2|2254105|6512310|99.875|стенной, "Рп 2"
3|Orlan|2254110.5|6512295.75|1.25|
ROWS
lo_save catalogue_ru catalogue_lo_ru_utf8_comma.csv 44 76
lo_save catalogue_ru catalogue_lo_ru_windows1251_semicolon.csv 59 34
