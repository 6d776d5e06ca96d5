// quorvel-bench: plays a 250-frame CIF test sequence through the playback
// core and through ffplay under the same X server and prints what each cost.
// It prints figures and asserts nothing. Run it with `make bench`.
//
//   quorvel-bench                 the whole benchmark
//   quorvel-bench --play FILE     one measured playback (used by the above)
//   quorvel-bench --play-fast FILE  the same without the 40 ms waits
#include "ChildProcess.h"
#include "PlaybackRun.h"

#include "trace/TraceFacility.h"
#include "video/CifFrame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

__attribute__((init_priority(QUORVEL_TRACE_INIT_PRIORITY))) trace::TraceFacility g_traceFacility;

constexpr int kFrames = 250;
constexpr int kShortRun = 10;
constexpr int kLongRun = 10000;

struct PlaybackFigures {
    bench::ChildCost cost;
    int frames = 0;
    double workMs = 0;
    double periodMs = 0;
};

std::string SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

PlaybackFigures MeasurePlayback(const std::string& mode, const std::string& file) {
    PlaybackFigures figures;
    figures.cost = bench::RunChild({SelfPath(), mode, file});
    std::sscanf(figures.cost.output.c_str(), "frames=%d work_ms=%lf period_ms=%lf", &figures.frames,
                &figures.workMs, &figures.periodMs);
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

bool RunBenchmark(const std::filesystem::path& scratch) {
    const std::string sequence = (scratch / "testsrc.yuv").string();
    std::printf("generating %d CIF frames with ffmpeg's test source...\n", kFrames);
    if (!bench::RunChild({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                          "testsrc=size=352x288:rate=25", "-frames:v", std::to_string(kFrames),
                          "-pix_fmt", "yuv420p", "-f", "rawvideo", sequence})
             .succeeded)
        return Fail("ffmpeg could not generate the test sequence");

    std::printf("playing it with the playback core...\n");
    const PlaybackFigures ours = MeasurePlayback("--play", sequence);
    if (!ours.cost.succeeded || ours.frames != kFrames)
        return Fail("the playback core did not play the sequence");

    std::printf("playing it with ffplay...\n");
    const bench::ChildCost ffplay =
        bench::RunChild({"ffplay", "-f", "rawvideo", "-pixel_format", "yuv420p", "-video_size",
                         "352x288", "-framerate", "25", "-autoexit", sequence});
    if (!ffplay.succeeded)
        return Fail("ffplay did not play the sequence");

    std::printf("playing %d and %d frames of a sparse file without waits...\n", kShortRun,
                kLongRun);
    const std::string shortFile = (scratch / "short.yuv").string();
    const std::string longFile = (scratch / "long.yuv").string();
    if (!WriteSparseFile(shortFile, kShortRun) || !WriteSparseFile(longFile, kLongRun))
        return Fail("cannot write the sparse files");
    const PlaybackFigures shortRun = MeasurePlayback("--play-fast", shortFile);
    const PlaybackFigures longRun = MeasurePlayback("--play-fast", longFile);
    if (shortRun.frames != kShortRun || longRun.frames != kLongRun)
        return Fail("the sparse files did not play");

    const double ourCpu = ours.cost.cpuMs / kFrames;
    const double theirCpu = ffplay.cpuMs / kFrames;
    const double growth = longRun.cost.peakRssMb - shortRun.cost.peakRssMb;
    std::printf("\n%-28s %12s %12s %8s\n", "", "core", "ffplay", "ratio");
    std::printf("%-28s %12.1f %12.1f %8.3f\n", "wall time, ms", ours.cost.wallMs, ffplay.wallMs,
                Ratio(ours.cost.wallMs, ffplay.wallMs));
    std::printf("%-28s %12.3f %12.3f %8.3f\n", "CPU per frame, ms", ourCpu, theirCpu,
                Ratio(ourCpu, theirCpu));
    std::printf("%-28s %12.1f %12.1f %8.3f\n", "peak resident memory, MB", ours.cost.peakRssMb,
                ffplay.peakRssMb, Ratio(ours.cost.peakRssMb, ffplay.peakRssMb));
    std::printf("\nper-frame work (median, without the wait): %.3f ms\n", ours.workMs);
    std::printf("mean frame period: %.3f ms\n", ours.periodMs);
    std::printf("peak memory for %d frames: %.1f MB, for %d frames: %.1f MB (%.0f ms of work)\n",
                kShortRun, shortRun.cost.peakRssMb, kLongRun, longRun.cost.peakRssMb,
                longRun.cost.wallMs);
    std::printf("\nbench: work_ms=%.3f period_ms=%.3f cpu_ms_per_frame=%.3f cpu_ratio_ffplay=%.3f "
                "rss_mb=%.1f rss_growth_mb=%.2f\n",
                ours.workMs, ours.periodMs, ourCpu, Ratio(ourCpu, theirCpu), ours.cost.peakRssMb,
                growth);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--play") == 0)
        return bench::PlaybackRun(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--play-fast") == 0)
        return bench::PlaybackRun(argv[2], false);
    if (argc != 1) {
        std::fprintf(stderr, "usage: quorvel-bench [--play FILE | --play-fast FILE]\n");
        return 2;
    }

    std::string scratch =
        (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "quorvel-bench: no scratch directory\n");
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool done = RunBenchmark(scratch);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return done ? 0 : 1;
}
