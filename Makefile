# The two set-up commands (make run, make test), the Windows build, the
# benchmark, the packages, the source tarball's check and the packages'
# check on clean systems. Each installs what it needs from Debian first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
# The Windows build has no sanitizers, so the plain and the sanitized Linux
# builds share it; its quorvel.exe also goes into the Windows archive.
WINDOWS_BUILD ?= build-win32

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVEL_WERROR=ON -DQUORVEL_SANITIZE=$(SANITIZE) \
	  -DQUORVEL_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD))

.PHONY: run test tidy bench package distcheck check-chroots deps configure build windows clean

# Every list's packages (scripts/deps/); `make run` takes only its own set.
deps:
	@scripts/install-deps.sh

configure: deps
	@$(CONFIGURE) -DBUILD_TESTING=ON >/dev/null

build: configure
	@ninja -C $(BUILD)

windows: deps
	@cmake -S . -B $(WINDOWS_BUILD) -G Ninja --toolchain cmake/mingw-w64-i686.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON >/dev/null
	@ninja -C $(WINDOWS_BUILD)

# The viewer alone, from the packages it builds with: a tree that `make
# test` configured keeps its tests, but only the viewer is built. Without a
# display nothing is installed or built.
run:
	@[ -n "$$DISPLAY" ] || { echo "make run: no X display (DISPLAY is not set)" >&2; exit 1; }
	@scripts/install-deps.sh run
	@if [ -f $(BUILD)/CMakeCache.txt ]; then $(CONFIGURE) >/dev/null; \
	else $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null; fi
	@ninja -C $(BUILD) quorvel
	@exec $(BUILD)/bin/quorvel

# The Linux tree's tests include those of the Windows build, under Wine.
# A failure is a failure on the first run, save for mutter 43 holding a
# picture back, retried once and named in the summary (scripts/run-tests.sh).
test: build windows
	@JOBS=$(JOBS) scripts/run-tests.sh $(BUILD)

# clang-tidy with the tree's .clang-tidy over the sources the build compiles.
tidy: build
	@JOBS=$(JOBS) scripts/tidy.sh $(BUILD)

bench: build windows
	@tests/support/with-xvfb.sh $(BUILD)/bin/quorvel-bench --plot docs/frame-periods.png

# dist/ holds this version's release and nothing else: the Debian package,
# the source tarball from a git checkout, the Windows archives, SHA256SUMS of
# them all.
package: windows
	@rm -rf dist
	@scripts/build-deb.sh dist
	@if [ "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$(CURDIR)" ]; then \
	  scripts/build-source-tarball.sh dist; \
	else \
	  echo "make package: not a git checkout, so no source tarball"; \
	fi
	@scripts/build-win32-zip.sh $(WINDOWS_BUILD) dist
	@cd dist && LC_ALL=C sha256sum $$(LC_ALL=C ls | grep -vx SHA256SUMS) >SHA256SUMS
	@echo "dist/:" && cat dist/SHA256SUMS

# The source tarball, unpacked outside any checkout, builds and passes the
# tests that need no display and no package (scripts/distcheck.sh).
distcheck: deps
	@scripts/distcheck.sh

# The package built, tested and installed in minimal bookworm and trixie
# systems, each downloaded afresh: not part of `make test`. Logs and
# packages go to CHROOT_DIR (a new folder under /tmp when unset).
check-chroots: deps
	@scripts/check-in-chroots.sh $(CHROOT_DIR)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
