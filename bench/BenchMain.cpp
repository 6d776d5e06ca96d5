// quorvel-bench: plays one 250-frame CIF test sequence through the playback
// core alone, through the whole viewer (on the classic SDL 1.2, and on the
// compatibility library over SDL 2 when it is installed), through the
// Windows viewer under Wine (when the Windows build is there), through
// ffplay and through mpv, all under the same X server, and prints what each
// cost, the X server's CPU included. It prints figures and asserts nothing.
// Run it with `make bench`.
//
//   quorvel-bench [--plot PNG]      the whole benchmark; the frame periods
//                                   plotted into PNG
//   quorvel-bench --play FILE       one measured core playback (used by the above)
//   quorvel-bench --play-fast FILE  the same without the 40 ms waits
#include "CpuTimeline.h"
#include "PlaybackRun.h"
#include "ProgramRun.h"
#include "WineRun.h"
#include "XServerPid.h"

#include "trace/TraceFacility.h"
#include "video/CifFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

__attribute__((init_priority(QUORVEL_TRACE_INIT_PRIORITY))) trace::TraceFacility g_traceFacility;

namespace fs = std::filesystem;

constexpr int kFrames = 250;
constexpr int kShortRun = 10;
constexpr int kLongRun = 10000;
constexpr auto kPlayerTimeout = std::chrono::milliseconds(kFrames * 80 + 20000);
// The X server's CPU is read this long after a frame's display call
// returned, when it has done what the call asked of it and the next frame is
// still far off.
constexpr double kServerSettleMs = 5;
// The largest parts of a viewer's memory printed.
constexpr std::size_t kResidentParts = 6;

struct CoreFigures {
    bench::Finished run;
    int frames = 0;
    double workMs = 0;
    double periodMs = 0;
};

// A whole program's figures, as the table shows them; 0 for one not taken.
struct ProgramFigures {
    std::string heading; // in the table
    std::string key;     // in the bench: line
    std::string title;   // in the plot
    bench::ProgramRun run;
    std::string shownBy; // the probed call that shows its frames
    bench::FrameFigures shown;
    double cpuWholeRunMs = 0; // per frame, start-up and shutdown included
    double serverCpuMs = 0;   // the X server's, per frame, while playing
    double videoSetupMs = 0;  // SDL_SetVideoMode and SDL_CreateYUVOverlay
    bench::FrameWork work;    // for a program that waits between frames
    bool measured = false;
};

ProgramFigures Column(const char* heading, const char* key, const char* title) {
    ProgramFigures figures;
    figures.heading = heading;
    figures.key = key;
    figures.title = title;
    return figures;
}

std::string SelfPath() {
    return fs::read_symlink("/proc/self/exe").string();
}

CoreFigures MeasureCore(const std::string& mode, const std::string& file) {
    CoreFigures figures;
    figures.run = bench::RunToEnd({SelfPath(), mode, file});
    std::sscanf(figures.run.output.c_str(), "frames=%d work_ms=%lf period_ms=%lf", &figures.frames,
                &figures.workMs, &figures.periodMs);
    return figures;
}

// `shownBy` names the calls that may show a frame; the program's frames are
// those of the one it made most.
ProgramFigures Summarise(ProgramFigures figures, const std::vector<std::string>& shownBy) {
    for (const std::string& function : shownBy) {
        if (figures.shownBy.empty() ||
            figures.run.calls[function].size() > figures.run.calls[figures.shownBy].size())
            figures.shownBy = function;
    }
    figures.shown = bench::FramesShownBy(figures.run.calls[figures.shownBy]);
    if (figures.shown.frames > 0)
        figures.cpuWholeRunMs = figures.run.cost.cpuMs / figures.shown.frames;
    const auto& mode = figures.run.calls["SDL_SetVideoMode"];
    const auto& overlay = figures.run.calls["SDL_CreateYUVOverlay"];
    if (!mode.empty() && !overlay.empty())
        figures.videoSetupMs = overlay.front().endMs - mode.front().startMs;
    const auto& waits = figures.run.calls["SDL_Delay"];
    if (!waits.empty())
        figures.work = bench::WorkBetweenWaits(figures.run.calls[figures.shownBy], waits);
    figures.measured = true;
    return figures;
}

// The server's CPU from the first shown frame to the last, per period: the
// same stretch as the program's own CPU per frame while playing.
double ServerCpuPerFrame(const bench::CpuTimeline& server, const ProgramFigures& figures) {
    const auto& shown = figures.run.calls.at(figures.shownBy);
    if (shown.size() < 2)
        return 0;
    const double used =
        server.Between(shown.front().endMs + kServerSettleMs, shown.back().endMs + kServerSettleMs);
    return used < 0 ? 0 : used / static_cast<double>(shown.size() - 1);
}

// A sparse file reads as black-green zeros at no disk cost.
bool WriteSparseFile(const std::string& path, int frames) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool sized = ftruncate(fileno(file), static_cast<off_t>(frames) *
                                                   static_cast<off_t>(cif::kFrameBytes)) == 0;
    return std::fclose(file) == 0 && sized;
}

bool Fail(const std::string& what) {
    std::fprintf(stderr, "quorvel-bench: %s\n", what.c_str());
    return false;
}

double Ratio(double ours, double theirs) {
    return theirs > 0 ? ours / theirs : 0;
}

// One row: `value` of each column with `decimals` places, a figure that was
// not measured as "-", and the first column's ratios to ffplay's and mpv's.
class Table {
  public:
    Table(std::vector<const ProgramFigures*> columns, const ProgramFigures& ffplay,
          const ProgramFigures& mpv)
        : columns_(std::move(columns)), ffplay_(ffplay), mpv_(mpv) {}

    void Heading() const {
        std::printf("%-34s", "");
        for (const ProgramFigures* column : columns_)
            std::printf(" %12s", column->heading.c_str());
        std::printf(" %9s %9s\n", "/ffplay", "/mpv");
    }

    void Row(const char* label, int decimals,
             const std::function<double(const ProgramFigures&)>& value) const {
        std::printf("%-34s", label);
        for (const ProgramFigures* column : columns_) {
            const double figure = column->measured ? value(*column) : 0;
            if (figure > 0)
                std::printf(" %12.*f", decimals, figure);
            else
                std::printf(" %12s", "-");
        }
        const double ours = value(*columns_.front());
        const double ffplay = value(ffplay_);
        const double mpv = value(mpv_);
        if (ours > 0 && ffplay > 0 && mpv > 0)
            std::printf(" %9.3f %9.3f", Ratio(ours, ffplay), Ratio(ours, mpv));
        std::printf("\n");
    }

  private:
    std::vector<const ProgramFigures*> columns_;
    const ProgramFigures& ffplay_;
    const ProgramFigures& mpv_;
};

void PrintTable(const std::vector<const ProgramFigures*>& columns, const ProgramFigures& ffplay,
                const ProgramFigures& mpv) {
    const Table table(columns, ffplay, mpv);
    table.Heading();
    table.Row("start to window shown, ms", 1, [](auto& p) { return p.run.startupMs; });
    table.Row("  of it SDL's video set-up, ms", 1, [](auto& p) { return p.videoSetupMs; });
    table.Row("frames shown", 0, [](auto& p) { return p.shown.frames; });
    table.Row("mean frame period, ms", 3, [](auto& p) { return p.shown.meanPeriodMs; });
    table.Row("99th percentile frame period, ms", 3, [](auto& p) { return p.shown.p99PeriodMs; });
    table.Row("CPU per frame while playing, ms", 3, [](auto& p) { return p.shown.cpuPerFrameMs; });
    table.Row("X server CPU per frame, ms", 3, [](auto& p) { return p.serverCpuMs; });
    table.Row("client + server CPU per frame, ms", 3, [](auto& p) {
        return p.serverCpuMs > 0 ? p.shown.cpuPerFrameMs + p.serverCpuMs : 0;
    });
    table.Row("CPU per frame, whole run, ms", 3, [](auto& p) { return p.cpuWholeRunMs; });
    table.Row("peak resident memory, MB", 1, [](auto& p) { return p.run.cost.peakRssMb; });
    table.Row("per-frame work (median), ms", 3, [](auto& p) { return p.work.medianMs; });
    table.Row("  of it reads and copies, ms", 3, [](auto& p) { return p.work.medianOwnMs; });
}

// Where a viewer's memory is once its last frame is shown.
void PrintResidentSet(const ProgramFigures& viewer) {
    const bench::ResidentSet& set = viewer.run.atLastFrame;
    std::printf("  %s: %.1f MB resident at the last frame, %d shared objects; the largest parts:",
                viewer.heading.c_str(), set.totalMb, set.sharedObjects);
    for (std::size_t n = 0; n < set.parts.size() && n < kResidentParts; ++n)
        std::printf("%s %s %.1f", n == 0 ? "" : ",", set.parts[n].name.c_str(), set.parts[n].mb);
    std::printf("\n");
}

// The SDL libraries the viewer has loaded, as their files are named.
std::string SdlLibraries(const bench::ResidentSet& set) {
    std::string names;
    for (const bench::ResidentPart& part : set.parts) {
        if (part.name.rfind("libSDL", 0) == 0)
            names += (names.empty() ? "" : " over ") + part.name;
    }
    return names;
}

bool Loaded(const bench::ResidentSet& set, const std::string& prefix) {
    return std::any_of(set.parts.begin(), set.parts.end(), [&](const bench::ResidentPart& part) {
        return part.name.rfind(prefix, 0) == 0;
    });
}

bool WritePeriods(const fs::path& path, const bench::FrameFigures& shown) {
    std::ofstream file(path);
    for (std::size_t n = 0; n < shown.periodsMs.size(); ++n)
        file << n + 1 << ' ' << shown.periodsMs[n] << '\n';
    return static_cast<bool>(file);
}

void Plot(const fs::path& scratch, const std::string& png,
          const std::vector<const ProgramFigures*>& programs) {
    std::string data;
    for (const ProgramFigures* program : programs) {
        const fs::path path = scratch / (program->title + ".periods");
        if (!WritePeriods(path, program->shown))
            return (void)Fail("cannot write the frame periods");
        data += (data.empty() ? "" : " ") + path.string();
    }
    const bench::Finished gnuplot = bench::RunToEnd(
        {"gnuplot", "-e", "data='" + data + "'; output='" + png + "'", QUORVEL_PLOT_SCRIPT});
    if (gnuplot.succeeded)
        std::printf("frame periods plotted into %s\n", png.c_str());
    else
        Fail("gnuplot could not plot the frame periods");
}

void PrintMachineLine(const CoreFigures& core, double coreCpu, double coreCpuRatio, double growth,
                      const std::vector<const ProgramFigures*>& programs,
                      const ProgramFigures& viewer, const ProgramFigures& ffplay,
                      const ProgramFigures& mpv, const bench::WineRun& wineRun,
                      double wineAllCpuMs) {
    std::printf("\nbench: work_ms=%.3f period_ms=%.3f cpu_ms_per_frame=%.3f cpu_ratio_ffplay=%.3f "
                "rss_mb=%.1f rss_growth_mb=%.2f",
                core.workMs, core.periodMs, coreCpu, coreCpuRatio, core.run.cost.peakRssMb, growth);
    for (const ProgramFigures* p : programs) {
        if (!p->measured)
            continue;
        const char* key = p->key.c_str();
        std::printf(" %s_start_ms=%.1f %s_period_ms=%.3f %s_p99_ms=%.3f %s_cpu_ms_per_frame=%.3f "
                    "%s_server_cpu_ms_per_frame=%.3f %s_rss_mb=%.1f",
                    key, p->run.startupMs, key, p->shown.meanPeriodMs, key, p->shown.p99PeriodMs,
                    key, p->shown.cpuPerFrameMs, key, p->serverCpuMs, key, p->run.cost.peakRssMb);
        if (p->work.medianMs > 0)
            std::printf(" %s_work_ms=%.3f %s_own_ms=%.4f", key, p->work.medianMs, key,
                        p->work.medianOwnMs);
    }
    std::printf(" viewer_cpu_ratio_ffplay=%.3f viewer_cpu_ratio_mpv=%.3f",
                Ratio(viewer.shown.cpuPerFrameMs, ffplay.shown.cpuPerFrameMs),
                Ratio(viewer.shown.cpuPerFrameMs, mpv.shown.cpuPerFrameMs));
    if (wineRun.viewer.completed)
        std::printf(" wine_warm_start_ms=%.1f wine_all_cpu_ms_per_frame=%.3f",
                    wineRun.viewer.startupMs, wineAllCpuMs);
    std::printf("\n");
}

bool RunBenchmark(const fs::path& scratch, const std::string& plot) {
    const int serverPid = bench::XServerPid();
    if (serverPid == 0)
        return Fail("cannot tell the X server's process");
    const bench::CpuTimeline server(serverPid);

    const std::string sequence = (scratch / "testsrc.yuv").string();
    std::printf("generating %d CIF frames with ffmpeg's test source...\n", kFrames);
    if (!bench::RunToEnd({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                          "testsrc=size=352x288:rate=25", "-frames:v", std::to_string(kFrames),
                          "-pix_fmt", "yuv420p", "-f", "rawvideo", sequence})
             .succeeded)
        return Fail("ffmpeg could not generate the test sequence");

    std::printf("playing it with the playback core alone...\n");
    const CoreFigures core = MeasureCore("--play", sequence);
    if (!core.run.succeeded || core.frames != kFrames)
        return Fail("the playback core did not play the sequence");

    const bench::ProbeSetup probe{QUORVEL_FRAME_PROBE, (scratch / "probe.log").string()};
    const auto playViewer = [&](ProgramFigures figures, const std::vector<std::string>& env) {
        figures.run = bench::RunViewer(QUORVEL_VIEWER, env, sequence, kFrames, probe);
        figures = Summarise(std::move(figures), {"SDL_DisplayYUVOverlay"});
        figures.serverCpuMs = ServerCpuPerFrame(server, figures);
        figures.measured = figures.run.completed && figures.shown.frames == kFrames;
        return figures;
    };
    std::printf("playing it with the viewer...\n");
    const ProgramFigures viewer = playViewer(Column("quorvel", "viewer", "quorvel"), {});
    if (!viewer.measured)
        return Fail("the viewer did not play the sequence");

    // The same viewer on SDL 1.2 over SDL 2, with its own settings of that
    // library, then with a user's SDL_RENDER_DRIVER overriding them.
    const std::string compatLibrary = QUORVEL_SDL_COMPAT_DIR "/libSDL-1.2.so.0";
    const bool withCompat = fs::exists(compatLibrary);
    ProgramFigures compat = Column("SDL-compat", "compat", "quorvel-on-SDL-compat");
    ProgramFigures compatGl = Column("compat+GL", "compat_gl", "quorvel-on-SDL-compat-OpenGL");
    if (withCompat) {
        const std::string libraryPath = "LD_LIBRARY_PATH=" QUORVEL_SDL_COMPAT_DIR;
        std::printf("playing it with the viewer on the compatibility library...\n");
        compat = playViewer(std::move(compat),
                            {libraryPath, "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"});
        std::printf("...and with SDL_RENDER_DRIVER=opengl in its environment...\n");
        compatGl = playViewer(std::move(compatGl), {libraryPath, "SDL_RENDER_DRIVER=opengl",
                                                    "SDL_FRAMEBUFFER_ACCELERATION"});
        if (!compat.measured || !compatGl.measured)
            return Fail("the viewer did not play the sequence on the compatibility library");
        if (!Loaded(compat.run.atLastFrame, "libSDL2") ||
            !Loaded(compatGl.run.atLastFrame, "libSDL2"))
            return Fail("the viewer did not run on the compatibility library");
    } else {
        std::printf("no SDL 1.2 compatibility library (%s): no figures on it\n",
                    compatLibrary.c_str());
    }

    // The Windows viewer, when the Windows build has made it.
    ProgramFigures wine = Column("under Wine", "wine", "quorvel.exe-under-Wine");
    bench::WineRun wineRun;
    const bool withWine = fs::exists(QUORVEL_WINDOWS_SHIPPED) && fs::exists(QUORVEL_WINDOWS_PROBED);
    if (withWine) {
        std::printf("making a Wine prefix and playing it with the Windows viewer under Wine...\n");
        const bench::WineSetup setup{QUORVEL_WINE_HARNESS, (scratch / "wine").string(),
                                     QUORVEL_WINDOWS_SHIPPED, QUORVEL_WINDOWS_PROBED};
        if (!bench::MakeWinePrefix(setup))
            return Fail("could not make a Wine prefix");
        wineRun = bench::RunViewerUnderWine(setup, sequence, kFrames,
                                            (scratch / "wine-probe.log").string());
        wine.run = wineRun.viewer;
        wine = Summarise(std::move(wine), {"SDL_DisplayYUVOverlay"});
        if (!wineRun.viewer.completed || wine.shown.frames != kFrames || !wineRun.shippedPlayed)
            return Fail("the Windows viewer did not play the sequence under Wine");
        // The table's start is the shipped viewer's cold one, as a user
        // starting it alone meets it; its memory is that of all the prefix's
        // processes over the shipped viewer's playback.
        wine.run.startupMs = wineRun.coldStartupMs;
        wine.run.cost.peakRssMb = bench::PeakRssMb(wineRun.shippedAtEnd);
        const double used = server.Between(wineRun.firstFrameSeenMs, wineRun.lastFrameSeenMs);
        if (used > 0)
            wine.serverCpuMs = used / static_cast<double>(wine.shown.periodsMs.size());
    } else {
        std::printf("no Windows build (%s): no figures under Wine\n", QUORVEL_WINDOWS_SHIPPED);
    }

    std::printf("playing it with ffplay...\n");
    ProgramFigures ffplay = Column("ffplay", "ffplay", "ffplay");
    ffplay.run =
        bench::RunPlayer({"ffplay", "-f", "rawvideo", "-pixel_format", "yuv420p", "-video_size",
                          "352x288", "-framerate", "25", "-autoexit", sequence},
                         probe, kPlayerTimeout);
    ffplay = Summarise(std::move(ffplay), {"SDL_RenderPresent"});
    ffplay.serverCpuMs = ServerCpuPerFrame(server, ffplay);
    if (!ffplay.run.completed)
        return Fail("ffplay did not play the sequence");

    std::printf("playing it with mpv...\n");
    ProgramFigures mpv = Column("mpv", "mpv", "mpv");
    mpv.run = bench::RunPlayer({"mpv", "--no-config", "--really-quiet", "--no-audio",
                                "--demuxer=rawvideo", "--demuxer-rawvideo-w=352",
                                "--demuxer-rawvideo-h=288", "--demuxer-rawvideo-mp-format=yuv420p",
                                "--demuxer-rawvideo-fps=25", "--vo=x11", sequence},
                               probe, kPlayerTimeout);
    // Its x11 output sends frames through MIT-SHM to a server it takes for
    // a local one, and over the connection to any other.
    mpv = Summarise(std::move(mpv), {"XShmPutImage", "XPutImage"});
    mpv.serverCpuMs = ServerCpuPerFrame(server, mpv);
    if (!mpv.run.completed)
        return Fail("mpv did not play the sequence");

    std::printf("playing %d and %d frames of a sparse file through the core without waits...\n",
                kShortRun, kLongRun);
    const std::string shortFile = (scratch / "short.yuv").string();
    const std::string longFile = (scratch / "long.yuv").string();
    if (!WriteSparseFile(shortFile, kShortRun) || !WriteSparseFile(longFile, kLongRun))
        return Fail("cannot write the sparse files");
    const CoreFigures shortRun = MeasureCore("--play-fast", shortFile);
    const CoreFigures longRun = MeasureCore("--play-fast", longFile);
    if (shortRun.frames != kShortRun || longRun.frames != kLongRun)
        return Fail("the sparse files did not play");

    const double coreCpu = core.run.cost.cpuMs / kFrames;
    const double growth = longRun.run.cost.peakRssMb - shortRun.run.cost.peakRssMb;
    std::printf("\nThe playback core alone (an X window of its own, no dialog):\n");
    std::printf("  per-frame work (median, without the wait): %.3f ms\n", core.workMs);
    std::printf("  mean frame period: %.3f ms\n", core.periodMs);
    std::printf("  CPU per frame, whole run: %.3f ms (%.3f of ffplay's)\n", coreCpu,
                Ratio(coreCpu, ffplay.cpuWholeRunMs));
    std::printf("  peak resident memory: %.1f MB\n", core.run.cost.peakRssMb);
    std::printf("  peak memory for %d frames: %.1f MB, for %d frames: %.1f MB (%.0f ms of work)\n",
                kShortRun, shortRun.run.cost.peakRssMb, kLongRun, longRun.run.cost.peakRssMb,
                longRun.run.cost.wallMs);

    std::printf("\nWhole programs, %d frames (ratios: the first column's):\n", kFrames);
    const std::vector<const ProgramFigures*> columns{&viewer, &compat, &compatGl,
                                                     &wine,   &ffplay, &mpv};
    PrintTable(columns, ffplay, mpv);
    std::printf("  mpv showed its frames with %s.\n", mpv.shownBy.c_str());
    if (withCompat)
        std::printf("  Over SDL 2, SDL_DisplayYUVOverlay only updates the overlay; the library "
                    "draws and presents it in the SDL_Delay after it, which the per-frame work "
                    "leaves out.\n");

    std::printf("\nThe viewer's SDL 1.2 and its memory:\n");
    for (const ProgramFigures* program :
         std::vector<const ProgramFigures*>{&viewer, &compat, &compatGl}) {
        if (!program->measured)
            continue;
        std::printf("  %s: %s%s\n", program->heading.c_str(),
                    SdlLibraries(program->run.atLastFrame).c_str(),
                    Loaded(program->run.atLastFrame, "libGL") ? ", OpenGL loaded" : "");
        PrintResidentSet(*program);
    }

    // Under Wine the server and Wine's services work for the viewer too, as
    // the X server does for every program here.
    double wineAllCpuMs = 0;
    if (withWine) {
        const auto periods = static_cast<double>(wine.shown.periodsMs.size());
        wineAllCpuMs = bench::CpuMsBetween(wineRun.atFirstFrame, wineRun.atLastFrame) / periods;
        std::printf("\nUnder Wine (frames: quorvel-probed.exe, the viewer with its frames timed; "
                    "cold start and memory: the shipped quorvel.exe):\n");
        std::printf("  start to window shown with Wine's server running (probed): %.1f ms\n",
                    wineRun.viewer.startupMs);
        std::printf("  CPU per frame while playing, all %d processes of the prefix: %.3f ms; "
                    "with the X server's: %.3f ms\n",
                    static_cast<int>(wineRun.atLastFrame.size()), wineAllCpuMs,
                    wineAllCpuMs + wine.serverCpuMs);
        std::printf("  peak resident memory of quorvel.exe's playback, summed over the %d "
                    "processes: %.1f MB; quorvel.exe's own: %.1f MB (quorvel-probed.exe's: "
                    "%.1f MB)\n",
                    static_cast<int>(wineRun.shippedAtEnd.size()),
                    bench::PeakRssMb(wineRun.shippedAtEnd), wineRun.shippedPeakRssMb,
                    wineRun.viewer.cost.peakRssMb);
    }
    std::printf("\n");
    if (!plot.empty()) {
        std::vector<const ProgramFigures*> plotted;
        for (const ProgramFigures* program : columns) {
            if (program->measured)
                plotted.push_back(program);
        }
        Plot(scratch, plot, plotted);
    }

    PrintMachineLine(core, coreCpu, Ratio(coreCpu, ffplay.cpuWholeRunMs), growth, columns, viewer,
                     ffplay, mpv, wineRun, wineAllCpuMs);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--play") == 0)
        return bench::PlaybackRun(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--play-fast") == 0)
        return bench::PlaybackRun(argv[2], false);
    std::string plot;
    if (argc == 3 && std::strcmp(argv[1], "--plot") == 0)
        plot = fs::absolute(argv[2]).string();
    else if (argc != 1) {
        std::fprintf(stderr,
                     "usage: quorvel-bench [--plot PNG | --play FILE | --play-fast FILE]\n");
        return 2;
    }

    std::string scratch = (fs::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "quorvel-bench: no scratch directory\n");
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool done = RunBenchmark(scratch, plot);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return done ? 0 : 1;
}
