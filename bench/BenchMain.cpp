// quorvel-bench: plays one 250-frame CIF test sequence through the playback
// core alone, through the whole viewer, through the Windows viewer under Wine
// (when the Windows build is there), through ffplay and through mpv, all
// under the same X server, and prints what each cost. It prints figures and
// asserts nothing. Run it with `make bench`.
//
//   quorvel-bench [--plot PNG]      the whole benchmark; the frame periods
//                                   plotted into PNG
//   quorvel-bench --play FILE       one measured core playback (used by the above)
//   quorvel-bench --play-fast FILE  the same without the 40 ms waits
#include "PlaybackRun.h"
#include "ProgramRun.h"
#include "WineRun.h"

#include "trace/TraceFacility.h"
#include "video/CifFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

struct CoreFigures {
    bench::Finished run;
    int frames = 0;
    double workMs = 0;
    double periodMs = 0;
};

// A whole program's figures, as the table shows them.
struct ProgramFigures {
    const char* name;
    bench::ProgramRun run;
    bench::FrameFigures shown;
    double cpuWholeRunMs = 0; // per frame, start-up and shutdown included
};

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

ProgramFigures Summarise(const char* name, bench::ProgramRun run, const char* shownBy) {
    ProgramFigures figures{name, std::move(run), {}, 0};
    figures.shown = bench::FramesShownBy(figures.run.calls[shownBy]);
    if (figures.shown.frames > 0)
        figures.cpuWholeRunMs = figures.run.cost.cpuMs / figures.shown.frames;
    return figures;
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

bool Fail(const char* what) {
    std::fprintf(stderr, "quorvel-bench: %s\n", what);
    return false;
}

double Ratio(double ours, double theirs) {
    return theirs > 0 ? ours / theirs : 0;
}

// `decimals` places; a figure that was not measured shows as "-". The
// ratios are the Linux viewer's.
void PrintRow(const char* label, int decimals, double ours, double wine, double ffplay,
              double mpv) {
    char cells[4][32];
    const double values[4] = {ours, wine, ffplay, mpv};
    for (int i = 0; i < 4; ++i) {
        if (values[i] > 0)
            std::snprintf(cells[i], sizeof cells[i], "%.*f", decimals, values[i]);
        else
            std::snprintf(cells[i], sizeof cells[i], "-");
    }
    std::printf("%-34s %10s %12s %10s %10s", label, cells[0], cells[1], cells[2], cells[3]);
    if (ffplay > 0 && mpv > 0)
        std::printf(" %9.3f %9.3f", Ratio(ours, ffplay), Ratio(ours, mpv));
    std::printf("\n");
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
        const fs::path path = scratch / (std::string(program->name) + ".periods");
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

bool RunBenchmark(const fs::path& scratch, const std::string& plot) {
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
    std::printf("playing it with the viewer...\n");
    const ProgramFigures viewer =
        Summarise("quorvel", bench::RunViewer(QUORVEL_VIEWER, sequence, kFrames, probe),
                  "SDL_DisplayYUVOverlay");
    if (!viewer.run.completed || viewer.shown.frames != kFrames)
        return Fail("the viewer did not play the sequence");
    const bench::FrameWork work = bench::WorkBetweenWaits(
        viewer.run.calls.at("SDL_DisplayYUVOverlay"), viewer.run.calls.at("SDL_Delay"));

    // The Windows viewer, when the Windows build has made it.
    ProgramFigures wine{"quorvel.exe-under-Wine", {}, {}, 0};
    bench::WineRun wineRun;
    const bool withWine = fs::exists(QUORVEL_WINDOWS_PROBED);
    if (withWine) {
        std::printf("making a Wine prefix and playing it with the Windows viewer under Wine...\n");
        const bench::WineSetup setup{QUORVEL_WINE_HARNESS, (scratch / "wine").string(),
                                     QUORVEL_WINDOWS_PROBED};
        if (!bench::MakeWinePrefix(setup))
            return Fail("could not make a Wine prefix");
        wineRun = bench::RunViewerUnderWine(setup, sequence, kFrames,
                                            (scratch / "wine-probe.log").string());
        wine = Summarise("quorvel.exe-under-Wine", wineRun.viewer, "SDL_DisplayYUVOverlay");
        if (!wineRun.viewer.completed || wine.shown.frames != kFrames)
            return Fail("the Windows viewer did not play the sequence under Wine");
        // The table's start is the cold one, as a user starting it alone
        // meets it; its memory is that of all the prefix's processes.
        wine.run.startupMs = wineRun.coldStartupMs;
        wine.run.cost.peakRssMb = bench::PeakRssMb(wineRun.atLastFrame);
    } else {
        std::printf("no Windows build (%s): no figures under Wine\n", QUORVEL_WINDOWS_PROBED);
    }

    std::printf("playing it with ffplay...\n");
    const ProgramFigures ffplay = Summarise(
        "ffplay",
        bench::RunPlayer({"ffplay", "-f", "rawvideo", "-pixel_format", "yuv420p", "-video_size",
                          "352x288", "-framerate", "25", "-autoexit", sequence},
                         probe, kPlayerTimeout),
        "SDL_RenderPresent");
    if (!ffplay.run.completed)
        return Fail("ffplay did not play the sequence");

    std::printf("playing it with mpv...\n");
    const ProgramFigures mpv = Summarise(
        "mpv",
        bench::RunPlayer({"mpv", "--no-config", "--really-quiet", "--no-audio",
                          "--demuxer=rawvideo", "--demuxer-rawvideo-w=352",
                          "--demuxer-rawvideo-h=288", "--demuxer-rawvideo-mp-format=yuv420p",
                          "--demuxer-rawvideo-fps=25", "--vo=x11", sequence},
                         probe, kPlayerTimeout),
        "XShmPutImage");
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

    std::printf("\nWhole programs, %d frames:\n", kFrames);
    std::printf("%-34s %10s %12s %10s %10s %9s %9s\n", "", "quorvel", "under Wine", "ffplay", "mpv",
                "/ffplay", "/mpv");
    const ProgramFigures& v = viewer;
    const ProgramFigures& w = wine;
    const ProgramFigures& f = ffplay;
    const ProgramFigures& m = mpv;
    PrintRow("start to window shown, ms", 1, v.run.startupMs, w.run.startupMs, f.run.startupMs,
             m.run.startupMs);
    PrintRow("frames shown", 0, v.shown.frames, w.shown.frames, f.shown.frames, m.shown.frames);
    PrintRow("mean frame period, ms", 3, v.shown.meanPeriodMs, w.shown.meanPeriodMs,
             f.shown.meanPeriodMs, m.shown.meanPeriodMs);
    PrintRow("99th percentile frame period, ms", 3, v.shown.p99PeriodMs, w.shown.p99PeriodMs,
             f.shown.p99PeriodMs, m.shown.p99PeriodMs);
    PrintRow("CPU per frame while playing, ms", 3, v.shown.cpuPerFrameMs, w.shown.cpuPerFrameMs,
             f.shown.cpuPerFrameMs, m.shown.cpuPerFrameMs);
    PrintRow("CPU per frame, whole run, ms", 3, v.cpuWholeRunMs, w.cpuWholeRunMs, f.cpuWholeRunMs,
             m.cpuWholeRunMs);
    PrintRow("peak resident memory, MB", 1, v.run.cost.peakRssMb, w.run.cost.peakRssMb,
             f.run.cost.peakRssMb, m.run.cost.peakRssMb);
    PrintRow("per-frame work (median), ms", 3, work.medianMs, 0, 0, 0);
    PrintRow("  of it reads and copies, ms", 3, work.medianOwnMs, 0, 0, 0);
    // Under Wine the server and Wine's services work for the viewer too, as
    // the X server does for every program here.
    double wineAllCpuMs = 0;
    if (withWine) {
        const int periods = static_cast<int>(w.shown.periodsMs.size());
        wineAllCpuMs =
            bench::CpuMsBetween(wineRun.atFirstFrame, wineRun.atLastFrame) / std::max(periods, 1);
        std::printf("\nUnder Wine (quorvel-probed.exe: the Windows viewer, its frames timed):\n");
        std::printf("  start to window shown with Wine's server running: %.1f ms\n",
                    wineRun.viewer.startupMs);
        std::printf("  CPU per frame while playing, all %d processes of the prefix: %.3f ms\n",
                    static_cast<int>(wineRun.atLastFrame.size()), wineAllCpuMs);
        std::printf("  peak resident memory, summed over them: %.1f MB; the viewer's alone: "
                    "%.1f MB\n",
                    bench::PeakRssMb(wineRun.atLastFrame), wineRun.viewer.cost.peakRssMb);
    }
    std::printf("\n");
    if (!plot.empty()) {
        std::vector<const ProgramFigures*> plotted{&viewer, &ffplay, &mpv};
        if (withWine)
            plotted.insert(plotted.begin() + 1, &wine);
        Plot(scratch, plot, plotted);
    }

    std::printf("\nbench: work_ms=%.3f period_ms=%.3f cpu_ms_per_frame=%.3f cpu_ratio_ffplay=%.3f "
                "rss_mb=%.1f rss_growth_mb=%.2f viewer_start_ms=%.1f viewer_work_ms=%.3f "
                "viewer_own_ms=%.4f viewer_period_ms=%.3f viewer_p99_ms=%.3f "
                "viewer_cpu_ms_per_frame=%.3f viewer_cpu_ratio_ffplay=%.3f "
                "viewer_cpu_ratio_mpv=%.3f viewer_rss_mb=%.1f ffplay_rss_mb=%.1f mpv_rss_mb=%.1f "
                "wine_start_ms=%.1f wine_warm_start_ms=%.1f wine_period_ms=%.3f wine_p99_ms=%.3f "
                "wine_cpu_ms_per_frame=%.3f wine_all_cpu_ms_per_frame=%.3f wine_rss_mb=%.1f\n",
                core.workMs, core.periodMs, coreCpu, Ratio(coreCpu, ffplay.cpuWholeRunMs),
                core.run.cost.peakRssMb, growth, viewer.run.startupMs, work.medianMs,
                work.medianOwnMs, viewer.shown.meanPeriodMs, viewer.shown.p99PeriodMs,
                viewer.shown.cpuPerFrameMs,
                Ratio(viewer.shown.cpuPerFrameMs, f.shown.cpuPerFrameMs),
                Ratio(viewer.shown.cpuPerFrameMs, m.shown.cpuPerFrameMs), viewer.run.cost.peakRssMb,
                f.run.cost.peakRssMb, m.run.cost.peakRssMb, w.run.startupMs,
                wineRun.viewer.startupMs, w.shown.meanPeriodMs, w.shown.p99PeriodMs,
                w.shown.cpuPerFrameMs, wineAllCpuMs, w.run.cost.peakRssMb);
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
