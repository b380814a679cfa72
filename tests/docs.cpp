// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The documents against the program: every example of the README and the
// man page run as shown, and their tables of messages against what the
// process table makes the program write.

#include "program.h"
#include "rows.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The examples in the README and the man page, run as they are shown: each
// "$ " and a command, then what the terminal shows, up to the next "$"
// (the prompt, after the output or on a line of its own).
struct example {
    std::string command;
    std::string shown;
};

void add_examples(const std::string& block, std::vector<example>& to)
{
    std::size_t at = 0;
    while (block.compare(at, 2, "$ ") == 0) {
        const std::size_t end = block.find('\n', at);
        const std::size_t next = block.find('$', end);
        if (end == std::string::npos || next == std::string::npos) {
            ADD_FAILURE() << "an example without the prompt after it: " << block.substr(at);
            return;
        }
        to.push_back({block.substr(at + 2, end - at - 2), block.substr(end + 1, next - end - 1)});
        // The prompt that ends the output may start the next command.
        at = next;
        if (block.compare(at, 2, "$ ") != 0 && block.compare(++at, 1, "\n") == 0) {
            ++at;
        }
    }
    EXPECT_EQ(at, block.size()) << "text after the last prompt: " << block.substr(at);
}

// The lines between each opening and closing line of a file, as one text.
std::vector<std::string> blocks(const std::string& name, std::string_view open, std::string_view close)
{
    std::vector<std::string> found;
    std::istringstream text(contents(name));
    std::string line;
    bool in = false;
    while (std::getline(text, line)) {
        if (line.rfind(in ? close : open, 0) == 0) {
            if (!in) {
                found.emplace_back();
            }
            in = !in;
        } else if (in) {
            found.back() += line + "\n";
        }
    }
    return found;
}

// Fenced blocks that begin with "$ ".
std::vector<example> readme_examples()
{
    std::vector<example> found;
    for (const auto& block : blocks(SORT10_README, "```", "```")) {
        if (block.rfind("$ ", 0) == 0) {
            add_examples(block, found);
        }
    }
    return found;
}

// Man page text with the few escapes it may use undone.
std::string unescape(const std::string& man)
{
    const std::pair<std::string, std::string> escapes[] = {
        {"\\e", "\\"}, {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\&", ""}};
    std::string text;
    for (std::size_t i = 0; i < man.size();) {
        if (man[i] != '\\') {
            text += man[i++];
            continue;
        }
        const auto* e = std::find_if(std::begin(escapes), std::end(escapes), [&](const auto& x) {
            return man.compare(i, x.first.size(), x.first) == 0;
        });
        if (e == std::end(escapes)) {
            ADD_FAILURE() << "an escape the test does not know: " << man.substr(i, 8);
            return text;
        }
        text += e->second;
        i += e->first.size();
    }
    return text;
}

// The man page's .EX blocks.
std::vector<example> man_examples()
{
    std::vector<example> found;
    for (const auto& block : blocks(SORT10_MAN, ".EX", ".EE")) {
        add_examples(unescape(block), found);
    }
    return found;
}

// A word as the shell reads it, whatever it holds.
std::string quoted(const std::string& word)
{
    std::string q = "'";
    for (char c : word) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// An example of sort10 alone, at a terminal: once the prompt shows, the
// lines shown between it and the program's next line are typed, and the
// screen must then show the whole example, the terminal's CR LF aside.
void typed(const std::string& shown)
{
    std::vector<std::string> keys;
    std::istringstream text(shown);
    std::string line;
    std::getline(text, line);
    child c(tested::program, source::terminal);
    ASSERT_TRUE(c.expect(line + "\r\n")) << "$ sort10: waited for " << testing::PrintToString(line)
                                           << " before typing; the terminal shows "
                                           << testing::PrintToString(c.shown());
    while (std::getline(text, line) && line.rfind(texts::heading, 0) != 0 && line.rfind("sort10:", 0) != 0) {
        keys.push_back(line + "\r");
    }
    for (const auto& k : keys) {
        ASSERT_TRUE(c.send(k)) << "$ sort10";
    }
    std::string screen = c.wait().out;
    for (std::size_t at; (at = screen.find("\r\n")) != std::string::npos;) {
        screen.erase(at, 1);
    }
    EXPECT_EQ(screen, shown) << "$ sort10, typed";
}

void run_examples(const std::vector<example>& examples)
{
    if (tested::system == tested::kind::windows) {
        GTEST_SKIP() << "the examples are shell commands";
    }
    ASSERT_FALSE(examples.empty());
    // In a folder of their own, for the files they make, with a sort10 there
    // that runs the program as the tests do, emulator and all.
    std::string scratch = (std::filesystem::temp_directory_path() / "sort10-examples.XXXXXX").string();
    ASSERT_NE(::mkdtemp(scratch.data()), nullptr);
    const std::string dir = scratch;
    {
        std::ofstream wrapper(dir + "/sort10");
        wrapper << "#!/bin/sh\nexec";
        for (const auto& word : tested::program) {
            wrapper << ' ' << quoted(word);
        }
        wrapper << " \"$@\"\n";
    }
    std::filesystem::permissions(dir + "/sort10", std::filesystem::perms::owner_all);
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (dir + ":" + path).c_str(), 1);
    for (const auto& e : examples) {
        if (e.command == "sort10") {
            typed(e.shown);
            continue;
        }
        const outcome o = run({"/bin/sh", "-c", "exec 2>&1; " + e.command}, "");
        EXPECT_EQ(o.out, e.shown) << "$ " << e.command;
    }
    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
}

TEST(examples, readme)
{
    run_examples(readme_examples());
}

TEST(examples, man_page)
{
    run_examples(man_examples());
}

// The messages of README's table and of the man page's DIAGNOSTICS, K, TEXT
// and REASON standing for what varies, as patterns.
std::vector<std::regex> patterns(const std::vector<std::string>& messages)
{
    const std::regex placeholder(R"(\b(K|TEXT|REASON)\b)");
    const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::vector<std::regex> found;
    for (const auto& m : messages) {
        std::string re;
        std::sregex_iterator it(m.begin(), m.end(), placeholder);
        std::size_t at = 0;
        for (; it != std::sregex_iterator(); ++it) {
            const auto& p = *it;
            re += std::regex_replace(m.substr(at, static_cast<std::size_t>(p.position()) - at), special, "\\$&");
            re += p.str() == "K" ? "[0-9]+" : p.str() == "TEXT" ? ".*" : ".+";
            at = static_cast<std::size_t>(p.position() + p.length());
        }
        re += std::regex_replace(m.substr(at), special, "\\$&");
        found.emplace_back(re);
    }
    return found;
}

// README's table: rows whose first cell is a message in backquotes.
std::vector<std::string> readme_messages()
{
    std::vector<std::string> found;
    std::istringstream text(contents(SORT10_README));
    for (std::string line; std::getline(text, line);) {
        const std::string open = "| `sort10: ";
        if (line.rfind(open, 0) == 0) {
            found.push_back(line.substr(3, line.find('`', open.size()) - 3));
        }
    }
    return found;
}

// The man page's DIAGNOSTICS: each tagged line, its quoted words joined.
std::vector<std::string> man_messages()
{
    std::vector<std::string> found;
    std::istringstream text(contents(SORT10_MAN));
    bool in = false;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind(".SH", 0) == 0) {
            in = line == ".SH DIAGNOSTICS";
        } else if (in && (line.rfind(".BI ", 0) == 0 || line.rfind(".B ", 0) == 0)) {
            // The macro's arguments, quoted or not, joined without the
            // blanks between them, as it sets them.
            std::string words;
            for (std::size_t at = line.find(' '); at < line.size();) {
                if (line[at] == ' ') {
                    ++at;
                    continue;
                }
                const bool quoted = line[at] == '"';
                const std::size_t end = std::min(line.find(quoted ? '"' : ' ', at + 1), line.size());
                words += line.substr(at + (quoted ? 1 : 0), end - at - (quoted ? 1 : 0));
                at = end + (quoted ? 1 : 0);
            }
            if (words.rfind("sort10:", 0) == 0) {
                found.push_back(unescape(words));
            }
        }
    }
    return found;
}

// Each line that the table's rows make the program write to standard error
// is exactly one of each document's messages, and each message is written
// by some row: a message changed in the program or in either document alone
// fails, and so does a message widened to take in others' lines, as TEXT
// and REASON match anything.
TEST(docs, messages_are_the_programs)
{
    std::vector<std::string> said;
    for (const row& r : rows()) {
        if (cannot_run(r, tested::system) != nullptr) {
            continue;
        }
        outcome o = run_program(r.input, r.in, r.to);
        if (tested::system == tested::kind::windows) {
            wine_said(o);
        }
        std::istringstream err(o.err);
        for (std::string line; std::getline(err, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            said.push_back(line);
        }
    }
    // Many rows write the same line; one report of each is enough.
    std::sort(said.begin(), said.end());
    said.erase(std::unique(said.begin(), said.end()), said.end());
    const std::pair<const char*, std::vector<std::string>> docs[] = {
        {SORT10_README, readme_messages()}, {SORT10_MAN, man_messages()}};
    for (const auto& [doc, messages] : docs) {
        ASSERT_FALSE(messages.empty()) << doc << " lists no message";
        const auto res = patterns(messages);
        std::vector<bool> used(res.size());
        for (const auto& line : said) {
            std::vector<std::string> matched;
            for (std::size_t i = 0; i < res.size(); ++i) {
                if (std::regex_match(line, res[i])) {
                    used[i] = true;
                    matched.push_back(messages[i]);
                }
            }
            EXPECT_FALSE(matched.empty()) << doc << " does not list what the program wrote: " << line;
            EXPECT_LE(matched.size(), 1U) << doc << " lists " << matched.size()
                                          << " messages that each match what the program wrote: " << line
                                          << "\n  " << testing::PrintToString(matched);
        }
        for (std::size_t i = 0; i < res.size(); ++i) {
            EXPECT_TRUE(used[i]) << doc << " lists what the program never wrote: " << messages[i];
        }
    }
}

}  // namespace
