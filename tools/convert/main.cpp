// korvani-convert: the conversion of the main window, for many files or for scripts.

#include <iostream>
#include <string>
#include <vector>

#include "pipeline/commands/load_source.h"
#include "tools/convert/command_line.h"
#include "tools/convert/console_host.h"
#include "tools/convert/convert_file.h"
#include "version.h"

namespace {

// Scripts see these three values. A run that only prints the help or the version counts as
// converted, and usage_error tells a wrong command line from a file that would not convert.
constexpr int converted = 0;
constexpr int conversion_failed = 1;
constexpr int usage_error = 2;

// Goes to standard output when asked for with --help and to the error stream after a wrong command
// line, so it never mixes with the output names a script reads.
const char* const usage =
    "Использование: korvani-convert [--yes] [--strict] [--utf8] [--table] ФАЙЛ...\n"
    "               korvani-convert --help | --version\n"
    "\n"
    "Преобразует каждый ФАЙЛ (список точек; *.akt - список координат) в файл ФАЙЛ.idx\n"
    "для загрузки в Leica TCR 405 Power. Рабочие файлы создаются в текущем каталоге.\n"
    "  --yes      отвечать «Да» на вопросы (перезаписать 01.idx)\n"
    "  --strict   считать предупреждения проверки имён ошибкой (файл .idx не пишется)\n"
    "  --table    читать файл как таблицу (CSV, «текст Юникод», Windows-1251) с\n"
    "             распознанными настройками; строка «таблица: …» называет их;\n"
    "             таблица, прочитанная не наверняка, не преобразуется: названы\n"
    "             прочтения и параметры, которые выбирают каждое;\n"
    "             настройки можно задать (каждая подразумевает --table):\n"
    "  --separator tab|;|,|space    разделитель полей\n"
    "  --decimal .|,                десятичный знак\n"
    "  --encoding utf-8|utf-16le|utf-16be|windows-1251\n"
    "  --columns ИМЯ,X,Y,H          номера столбцов с 1, каждый столбец не больше\n"
    "                               одного раза; «-» вместо ИМЯ: точки по порядку,\n"
    "                               вместо H: высота 0\n"
    "  --skip N                     пропустить N строк в начале файла\n"
    "  --sheet ИМЯ|N  лист книги .xlsx или .ods (по имени или номеру с 1); книга\n"
    "             читается как таблица и без --table, по умолчанию - первый лист\n"
    "             с данными; .xls, книга с паролем и другой архив ZIP не читаются\n"
    "  --utf8     писать в файл или канал UTF-8; без него в Windows туда идёт текст\n"
    "             в кодовой странице консоли, а строка со знаком, которого в ней нет,\n"
    "             не выводится: о ней сообщается (о строке вывода - с кодом 1)\n"
    "  --help     показать эту справку\n"
    "  --version  показать версию\n";

// The options and the conversion of every file: the exit status.
int convert_all(const std::vector<std::string>& args, korvani::StandardStreams& streams) {
  // All arguments are read before the first conversion, so an option applies to every file
  // wherever it stands: "a.txt --strict" checks a.txt strictly too.
  bool answer_yes = false;
  korvani::ConvertOptions options;
  bool options_done = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_done && arg == "--") {
      // Later arguments are file names even with a leading dash: "-- -a.txt" converts "-a.txt". A
      // second "--" is itself taken as a file name.
      options_done = true;
    } else if (!options_done && arg == "--yes") {
      answer_yes = true;
    } else if (!options_done && arg == "--utf8") {
      // Takes effect while the arguments are still being read, so a wrong argument standing before
      // --utf8 is reported without it.
      streams.write_utf8();
    } else if (!options_done && arg == "--strict") {
      options.strict = true;
    } else if (!options_done && arg == "--table") {
      options.tables.table = true;
    } else if (!options_done && korvani::is_table_option(arg)) {
      std::string error = "нет значения " + arg;
      // The test for a missing value must come first: it keeps ++i inside args and leaves the text
      // preset in error. The value is consumed whatever it starts with, so "--columns -,1,2,3" is
      // not mistaken for an unknown option.
      if (i + 1 == args.size() || !korvani::take_table_option(arg, args[++i], options.tables, error)) {
        std::cerr << "korvani-convert: " << error << "\n\n" << usage;
        return usage_error;
      }
    } else if (!options_done && arg == "--help") {
      streams.output_for_a_person();
      std::cout << usage;
      // Returns at once: with "--help --bad" the second argument is not looked at and the status
      // is 0, while "--bad --help" ends with 2.
      return converted;
    } else if (!options_done && arg == "--version") {
      std::cout << "korvani-convert " << korvani::version << "\n";
      return converted;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      std::cerr << "korvani-convert: неизвестный параметр " << arg << "\n\n" << usage;
      return usage_error;
    } else {
      // A lone "-" and an empty argument arrive here as well, since the test for unknown options
      // wants more than one character.
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::cerr << usage;
    return usage_error;
  }

  // One host serves all the files, so --yes holds for the whole run. It is given the error stream,
  // which leaves standard output to the names of the files written.
  korvani::ConsoleHost host(std::cerr, answer_yes);
  // A list named like a working file would be overwritten by the conversion of the lists before
  // it, and one whose output would be a working file deleted after its save: either is refused
  // before any list is converted.
  for (const std::string& file : files) {
    if (!korvani::source_refusal(file).empty()) {
      // Called for its message: convert_file is relied on to stop at the refused name and write
      // the reason through the host. Its result is not needed, because the run fails either way.
      korvani::convert_file(file, host, options);
      return conversion_failed;
    }
  }
  for (const std::string& file : files) {
    const std::string output = korvani::convert_file(file, host, options);
    // The first failure ends the run. With A, B and C where B fails, A stays converted and its
    // name is already printed, C is not tried, and the status is 1.
    if (output.empty()) return conversion_failed;
    // std::endl flushes, so a script reading a pipe gets each name as soon as its file is done.
    std::cout << output << std::endl;
  }
  return converted;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Stands before the arguments are read and outlives convert_all, because all_written() can
  // answer for the whole run only after the last line has been put out.
  korvani::StandardStreams streams;
  const int status = convert_all(korvani::command_line_arguments(argc, argv), streams);
  // A name left out of the output, since the code page cannot hold it, fails the run: a script
  // must not go on without it.
  if (!streams.all_written() && status == converted) return conversion_failed;
  // A status that already tells of a failure passes unchanged: a usage error still ends with 2
  // even if a line was lost as well.
  return status;
}
