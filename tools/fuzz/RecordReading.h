#pragma once

// Damaged and hostile records against a reader of them, the loop that the fuzzers of records share. Each input is a
// record of a corpus (a file named by its kind: KIND.NAME.json), its members swapped for values of every other type,
// removed, added, nested, or spread into sparse lists, its dates and numbers garbled, or its text cut, flipped or
// wrapped. Reading must give the record or a `RecordError`; what is read writes back and reads again as the same
// record; no input takes longer than a player waits or more memory than a phone has; a sanitizer's report ends the
// program.

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "Mutations.h"
#include "support/log/Log.h"
#include "support/record/Json.h"

namespace bf::fuzz {

using Clock = std::chrono::steady_clock;

/// A player waits this long for the game to read what it was given.
constexpr auto kSlowest = std::chrono::seconds(2);
/// What a phone lets the game take, in kilobytes.
constexpr long kLargestMemory = 1024 * 1024;

/// Reads the text as the program reads that kind of record, which is what is timed; throws `RecordError` for what it
/// refuses, and returns what gives the record's written form, or nothing for a record that the program leaves out.
using Written = std::function<Json()>;
using Reader = Written (*)(const std::string& text);
/// Reads a written form again and writes it once more: it must come out the same.
using Again = Json (*)(const Json& written);

struct Kind {
    Reader read;
    Again again;
    /// Whether the record is JSON, whose values are changed as well as its text.
    bool json = true;
};

class Inputs {
public:
    explicit Inputs(uint64_t seed) : random(seed) {}

    std::string Make(const std::string& seed, bool isJson) {
        std::string text = seed;
        Json value = Json::parse(text, nullptr, false);
        if (isJson && !value.is_discarded() && Chance(0.85)) {
            for (int change = Pick(1, 4); change > 0; --change) Mutate(value, 0);
            text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        if (!isJson || Chance(0.15)) MutateText(text);
        return text;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

private:
    std::string DateText() {
        static const std::vector<std::string> kDates = {"2026-03-02T09:30:00Z",
                                                        "2026-03-02 09:30:11",
                                                        "9999-12-31T23:59:59.9999999-23:59",
                                                        "0001-01-01T00:00:00+23:59",
                                                        "2026-02-29T00:00:00Z",
                                                        "2026-13-01",
                                                        "Thu, 31 Dec 2026 16:37:30 GMT",
                                                        "Mon, 01 Jan 0001 00:00:00 GMT",
                                                        "Fri, 31 Dec 9999 23:59:60 GMT",
                                                        "2026-03-02T24:00:00Z",
                                                        "-2026-03-02",
                                                        "2026-03-02T09:30:00.000000000000000000001Z",
                                                        "2026",
                                                        "",
                                                        "2026-03-02T09:30:00+99:99"};
        std::string date = kDates[Pick(0, static_cast<int>(kDates.size()) - 1)];
        if (Chance(0.3)) MutateText(date);
        return date;
    }

    Json Hostile(int depth) {
        switch (Pick(0, 21)) {
            case 0: return nullptr;
            case 1: return Pick(-3, 3);
            case 2: return std::numeric_limits<int64_t>::min();
            case 3: return 1e10;
            case 4: return 1e308;
            case 5: return -0.0;
            case 6: return std::numeric_limits<uint64_t>::max();
            case 7: return "";
            case 8: return std::to_string(Pick(-5, 100'000));
            case 9: return std::string(Pick(100, 5000), 'x');
            case 10: return Json::array();
            case 11: return Json::object();
            case 12: return true;
            case 13: return "1e400";
            case 14: return "nan";
            case 15: return DateText();
            case 16: {
                Json deep = 1;
                for (int level = Pick(10, 60); level > 0; --level)
                    deep = Chance(0.5) ? Json::array({deep}) : Json{{"0", deep}};
                return deep;
            }
            case 17: {
                // A list as the database keeps it, a map of indices, here sparse and far apart.
                Json sparse = Json::object();
                for (int entries = Pick(1, 3); entries > 0; --entries)
                    sparse[std::to_string(Chance(0.5) ? Pick(0, 200) : Pick(90'000, 110'000))] =
                        depth < 3 ? Hostile(depth + 1) : Json(1);
                return sparse;
            }
            case 18: return "Hero_Kreek";
            case 19: return std::string("\xff\xfe\x01", 3);
            case 20: return Json::array({Json::object(), nullptr, 7});
            default: return Pick(-1'000'000, 1'000'000);
        }
    }

    void Mutate(Json& value, int depth) {
        if (!value.is_structured() || value.empty() || Chance(0.1)) {
            value = Hostile(depth);
            return;
        }
        if (value.is_object()) {
            auto item = std::next(value.begin(), Pick(0, static_cast<int>(value.size()) - 1));
            switch (Pick(0, 5)) {
                case 0: value.erase(item); return;
                case 1: value[item.key() + (Chance(0.5) ? "_" : "")] = Hostile(depth); return;
                case 2:
                    // A list of the record, written back as the database would keep a map of it.
                    if (item->is_array()) {
                        Json map = Json::object();
                        for (size_t index = 0; index < item->size(); ++index)
                            map[std::to_string(Chance(0.9) ? index : index + Pick(0, 100'000))] = (*item)[index];
                        *item = std::move(map);
                        return;
                    }
                    [[fallthrough]];
                default: Mutate(*item, depth + 1); return;
            }
        }
        Mutate(value[Pick(0, static_cast<int>(value.size()) - 1)], depth + 1);
    }

    void MutateText(std::string& text) {
        static const std::string kMarks = "[]{}\",:\\0123456789e.-+TZ ntf \x01\xff";
        fuzz::MutateText(text, random, kMarks, 20'000);
    }

    std::mt19937_64 random;
};

/// The sanitizers' allocator tells what it has handed out and not had back; a program without one has none.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

/// What the program holds now, in kilobytes. The memory resident would only bound it: what a read frees stays with the
/// program, and the address sanitizer holds freed memory back for a while, so that it grows with the run's length.
inline long MemoryHeld() {
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// Reads records of the corpus that `--corpus` names, changed at random, until `--inputs` or `--seconds` runs out;
/// answers the program's exit status.

inline int ReadRecords(const std::string& about, const std::map<std::string, Kind>& kinds, int argc, char** argv) {
    CLI::App app(about);
    std::string corpusFolder;
    int inputs = 1'000'000'000;
    double seconds = 30;
    uint64_t seed = 1;
    app.add_option("--corpus", corpusFolder, "A folder of records, each file named by its kind: KIND.NAME.json")
        ->required();
    app.add_option("--inputs", inputs, "Inputs to read");
    app.add_option("--seconds", seconds, "Stop after this long, however many were read");
    app.add_option("--seed", seed, "Of the random choices");
    CLI11_PARSE(app, argc, argv);
    // What the game skips it warns of; the figures below count what matters.
    log::SetLevel(log::Level::Error);

    std::vector<std::tuple<std::string, const Kind*, std::string>> corpus;
    for (const auto& entry : std::filesystem::directory_iterator(corpusFolder)) {
        const std::string name = entry.path().filename().string();
        const auto kind = kinds.find(name.substr(0, name.find('.')));
        if (kind == kinds.end()) {
            fprintf(stderr, "%s: no such kind of record\n", name.c_str());
            return 2;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string record = text.str();
        while (!record.empty() && (record.back() == '\n' || record.back() == ' ')) record.pop_back();
        corpus.emplace_back(name, &kind->second, std::move(record));
    }
    std::ranges::sort(corpus);
    if (corpus.empty()) {
        fprintf(stderr, "no records in %s\n", corpusFolder.c_str());
        return 2;
    }
    // Changes of a record that is not read as it stands would only try the reader's refusals.
    for (const auto& [name, kind, record] : corpus) try {
            if (!kind->read(record)) throw RecordError("it is left out");
        } catch (const std::exception& error) {
            fprintf(stderr, "%s of the corpus does not read: %s\n", name.c_str(), error.what());
            return 2;
        }

    Inputs make(seed);
    std::map<std::string, int> outcomes;
    double slowest = 0;
    long most = 0;
    const auto started = std::chrono::steady_clock::now();
    const auto end = started + std::chrono::duration<double>(seconds);
    int read = 0;
    for (; read < inputs && std::chrono::steady_clock::now() < end; ++read) {
        const auto& [name, kind, record] = corpus[make.Pick(0, static_cast<int>(corpus.size()) - 1)];
        const std::string input = make.Make(record, kind->json);
        const auto before = Clock::now();
        std::string fault;
        Written written;
        try {
            written = kind->read(input);
            ++outcomes[written ? "read" : "left out"];
        } catch (const RecordError&) {
            ++outcomes["refused"];
        } catch (const std::exception& error) {
            fault = error.what();
        }
        const auto took = Clock::now() - before;
        slowest = std::max(slowest, std::chrono::duration<double>(took).count());
        if (fault.empty() && took > kSlowest)
            fault = fmt::format("{:.1f} s to read", std::chrono::duration<double>(took).count());
        // Measured while the game holds what it read.
        const long held = MemoryHeld();
        most = std::max(most, held);
        if (fault.empty() && held > kLargestMemory) fault = fmt::format("{} MB taken", held / 1024);
        if (fault.empty() && written) try {
                const Json form = written();
                if (const Json again = kind->again(form); again != form)
                    fault = "what was read writes back as what reads otherwise: " + form.dump().substr(0, 300) +
                            " then " + again.dump().substr(0, 300);
            } catch (const std::exception& error) {
                fault = std::string("what was read writes back as what cannot be read: ") + error.what();
            }
        if (!fault.empty()) {
            fprintf(stderr, "input %d (from %s): %s\n", read, name.c_str(), fault.c_str());
            const auto kept = std::filesystem::path(fmt::format("fault-{}-{}", seed, read));
            std::ofstream(kept) << input;
            fprintf(stderr, "  the input is in %s\n", kept.c_str());
            return 1;
        }
    }
    fprintf(stderr,
            "%d inputs in %.0f s (seed %llu), every one read or refused, the slowest in %.3f s, %ld MB at most:", read,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
            static_cast<unsigned long long>(seed), slowest, most / 1024);
    for (const auto& [outcome, count] : outcomes) fprintf(stderr, " %s %d,", outcome.c_str(), count);
    fprintf(stderr, "\n");
    return 0;
}

}  // namespace bf::fuzz
