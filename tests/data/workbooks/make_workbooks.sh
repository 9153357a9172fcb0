#!/usr/bin/env bash
# Writes the workbooks the tests read, with the programs surveyors' workbooks come from:
# Gnumeric's ssconvert (Debian: gnumeric) turns the Gnumeric files below into .xlsx, .ods and .xls;
# LibreOffice (Debian: libreoffice-calc-nogui, python3-uno) saves them under a password
# (encrypt_workbook.py): an encrypted .xls and .ods. An encrypted .xlsx is an OLE compound file as
# an .xls is, and is told by the same bytes. Run it here after changing a workbook, and commit what it writes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A catalogue as an office keeps it: an empty first sheet; a Russian sheet with a title row, a
# header, a notes column, an empty row, a name stored as text («0012»), coordinates shown to two
# decimals that hold more, a height given by a formula; an English sheet numbered 1, 2, 3.
cat >"$work/catalogue.gnumeric" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
  <gnm:SheetNameIndex><gnm:SheetName>Лист1</gnm:SheetName><gnm:SheetName>Каталог</gnm:SheetName><gnm:SheetName>Points</gnm:SheetName></gnm:SheetNameIndex>
  <gnm:Sheets>
    <gnm:Sheet><gnm:Name>Лист1</gnm:Name><gnm:Cells/></gnm:Sheet>
    <gnm:Sheet>
      <gnm:Name>Каталог</gnm:Name>
      <gnm:Styles>
        <gnm:StyleRegion startCol="1" startRow="2" endCol="3" endRow="5"><gnm:Style Format="0.00"/></gnm:StyleRegion>
      </gnm:Styles>
      <gnm:Cells>
        <gnm:Cell Row="0" Col="0" ValueType="60">Каталог координат пунктов</gnm:Cell>
        <gnm:Cell Row="1" Col="0" ValueType="60">Имя</gnm:Cell>
        <gnm:Cell Row="1" Col="1" ValueType="60">X</gnm:Cell>
        <gnm:Cell Row="1" Col="2" ValueType="60">Y</gnm:Cell>
        <gnm:Cell Row="1" Col="3" ValueType="60">H</gnm:Cell>
        <gnm:Cell Row="1" Col="4" ValueType="60">Примечание</gnm:Cell>
        <gnm:Cell Row="2" Col="0" ValueType="60">0012</gnm:Cell>
        <gnm:Cell Row="2" Col="1" ValueType="40">2254100.125</gnm:Cell>
        <gnm:Cell Row="2" Col="2" ValueType="40">6512300.5</gnm:Cell>
        <gnm:Cell Row="2" Col="3" ValueType="40">101.3</gnm:Cell>
        <gnm:Cell Row="2" Col="4" ValueType="60">репер, стенной</gnm:Cell>
        <gnm:Cell Row="3" Col="0" ValueType="60">Rp7</gnm:Cell>
        <gnm:Cell Row="3" Col="1" ValueType="40">147.005</gnm:Cell>
        <gnm:Cell Row="3" Col="2" ValueType="40">6535026.3899999997</gnm:Cell>
        <gnm:Cell Row="3" Col="3">=ROUND(D3-1.425,3)</gnm:Cell>
        <gnm:Cell Row="5" Col="0" ValueType="60">Точка9</gnm:Cell>
        <gnm:Cell Row="5" Col="1" ValueType="40">2254105</gnm:Cell>
        <gnm:Cell Row="5" Col="2" ValueType="40">6512310</gnm:Cell>
        <gnm:Cell Row="5" Col="3" ValueType="40">99.5</gnm:Cell>
      </gnm:Cells>
    </gnm:Sheet>
    <gnm:Sheet>
      <gnm:Name>Points</gnm:Name>
      <gnm:Cells>
        <gnm:Cell Row="0" Col="0" ValueType="60">No</gnm:Cell>
        <gnm:Cell Row="0" Col="1" ValueType="60">X</gnm:Cell>
        <gnm:Cell Row="0" Col="2" ValueType="60">Y</gnm:Cell>
        <gnm:Cell Row="0" Col="3" ValueType="60">Z</gnm:Cell>
        <gnm:Cell Row="1" Col="0" ValueType="40">1</gnm:Cell>
        <gnm:Cell Row="1" Col="1" ValueType="40">588240</gnm:Cell>
        <gnm:Cell Row="1" Col="2" ValueType="40">2254100</gnm:Cell>
        <gnm:Cell Row="1" Col="3" ValueType="40">325</gnm:Cell>
        <gnm:Cell Row="2" Col="0" ValueType="40">2</gnm:Cell>
        <gnm:Cell Row="2" Col="1" ValueType="40">593500.25</gnm:Cell>
        <gnm:Cell Row="2" Col="2" ValueType="40">2325500.75</gnm:Cell>
        <gnm:Cell Row="2" Col="3" ValueType="40">215.7</gnm:Cell>
        <gnm:Cell Row="3" Col="0" ValueType="40">3</gnm:Cell>
        <gnm:Cell Row="3" Col="1" ValueType="40">-0.001</gnm:Cell>
        <gnm:Cell Row="3" Col="2" ValueType="40">1E-7</gnm:Cell>
        <gnm:Cell Row="3" Col="3" ValueType="40">0</gnm:Cell>
      </gnm:Cells>
    </gnm:Sheet>
  </gnm:Sheets>
</gnm:Workbook>
XML

# Cells no coordinate can be: a boolean (B3), an error (C4) and a date (D5) under a header.
cat >"$work/faults.gnumeric" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
  <gnm:SheetNameIndex><gnm:SheetName>Sheet1</gnm:SheetName></gnm:SheetNameIndex>
  <gnm:Sheets>
    <gnm:Sheet>
      <gnm:Name>Sheet1</gnm:Name>
      <gnm:Styles>
        <gnm:StyleRegion startCol="3" startRow="4" endCol="3" endRow="4"><gnm:Style Format="yyyy-mm-dd"/></gnm:StyleRegion>
      </gnm:Styles>
      <gnm:Cells>
        <gnm:Cell Row="0" Col="0" ValueType="60">Name</gnm:Cell>
        <gnm:Cell Row="0" Col="1" ValueType="60">X</gnm:Cell>
        <gnm:Cell Row="0" Col="2" ValueType="60">Y</gnm:Cell>
        <gnm:Cell Row="0" Col="3" ValueType="60">H</gnm:Cell>
        <gnm:Cell Row="1" Col="0" ValueType="60">A1</gnm:Cell>
        <gnm:Cell Row="1" Col="1" ValueType="40">10.5</gnm:Cell>
        <gnm:Cell Row="1" Col="2" ValueType="40">20.5</gnm:Cell>
        <gnm:Cell Row="1" Col="3" ValueType="40">1</gnm:Cell>
        <gnm:Cell Row="2" Col="0" ValueType="60">A2</gnm:Cell>
        <gnm:Cell Row="2" Col="1" ValueType="20">TRUE</gnm:Cell>
        <gnm:Cell Row="2" Col="2" ValueType="40">20.5</gnm:Cell>
        <gnm:Cell Row="2" Col="3" ValueType="40">1</gnm:Cell>
        <gnm:Cell Row="3" Col="0" ValueType="60">A3</gnm:Cell>
        <gnm:Cell Row="3" Col="1" ValueType="40">10.5</gnm:Cell>
        <gnm:Cell Row="3" Col="2">=1/0</gnm:Cell>
        <gnm:Cell Row="3" Col="3" ValueType="40">1</gnm:Cell>
        <gnm:Cell Row="4" Col="0" ValueType="60">A4</gnm:Cell>
        <gnm:Cell Row="4" Col="1" ValueType="40">10.5</gnm:Cell>
        <gnm:Cell Row="4" Col="2" ValueType="40">20.5</gnm:Cell>
        <gnm:Cell Row="4" Col="3" ValueType="40">45000</gnm:Cell>
      </gnm:Cells>
    </gnm:Sheet>
  </gnm:Sheets>
</gnm:Workbook>
XML

for book in catalogue faults; do
  ssconvert --export-type=Gnumeric_Excel:xlsx2 "$work/$book.gnumeric" "$here/$book.xlsx"
  ssconvert --export-type=Gnumeric_OpenCalc:odf "$work/$book.gnumeric" "$here/$book.ods"
done
ssconvert --export-type=Gnumeric_Excel:excel_biff8 "$work/catalogue.gnumeric" "$here/catalogue.xls"
/usr/bin/python3 "$here/encrypt_workbook.py" "$here/catalogue.xls" "$here/encrypted.xls" "MS Excel 97"
/usr/bin/python3 "$here/encrypt_workbook.py" "$here/catalogue.ods" "$here/encrypted.ods" calc8


# A ZIP that is no workbook: a point list packed for mail.
printf '1\r\np 1 2 3\r\n' >"$work/list.txt"
rm -f "$here/not_a_workbook.zip"
(cd "$work" && zip -q -X "$here/not_a_workbook.zip" list.txt)

# A workbook whose sheet declares entities that expand into each other: read, it would grow to
# gigabytes; a reader that expands no entity refuses it at its DOCTYPE.
mkdir -p "$work/entities"
(cd "$work/entities" && unzip -q "$here/catalogue.xlsx")
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE worksheet [\n<!ENTITY a "aaaaaaaaaa">\n'
  for level in b c d e f g h i j; do
    previous=$(printf '%s' abcdefghij | sed "s/$level.*//" | tail -c 1)
    printf '<!ENTITY %s "' "$level"
    for _ in 1 2 3 4 5 6 7 8 9 10; do printf '&%s;' "$previous"; done
    printf '">\n'
  done
  printf ']>\n<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
  printf '<row r="1"><c r="A1" t="inlineStr"><is><t>&j;</t></is></c></row></sheetData></worksheet>\n'
} >"$work/entities/xl/worksheets/sheet1.xml"
rm -f "$here/entities.xlsx"
(cd "$work/entities" && zip -q -X -r "$here/entities.xlsx" .)
