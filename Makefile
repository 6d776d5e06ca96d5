# The two set-up commands (make run, make test), the Windows build, the
# benchmark, the packages, the source tarball's check and the packages'
# check on clean systems. Each installs what it needs from Debian first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
# The Windows builds have no sanitizers, so the plain and the sanitized
# Linux builds share them; their quorvel.exe also go into the Windows
# archives. `make windows` and `make run-windows` take the 32-bit one, or
# with ARCH=x86_64 the 64-bit one; the tests and the packages take both.
WIN32_BUILD ?= build-win32
WIN64_BUILD ?= build-win64
ARCH ?= i686
ifeq ($(ARCH),x86_64)
WINDOWS_BUILD ?= $(WIN64_BUILD)
else ifeq ($(ARCH),i686)
WINDOWS_BUILD ?= $(WIN32_BUILD)
else
$(error ARCH is i686 (32-bit Windows) or x86_64 (64-bit), not $(ARCH))
endif

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVEL_WERROR=ON -DQUORVEL_SANITIZE=$(SANITIZE) \
	  -DQUORVEL_WINDOWS_BUILD=$(abspath $(WIN32_BUILD)) \
	  -DQUORVEL_WINDOWS64_BUILD=$(abspath $(WIN64_BUILD))

.PHONY: run run-windows test tidy bench package distcheck check-chroots deps configure build \
	windows windows-all clean

# Every list's packages (scripts/deps/); `make run` takes only its own set.
deps:
	@scripts/install-deps.sh

configure: deps
	@$(CONFIGURE) -DBUILD_TESTING=ON >/dev/null

build: configure
	@ninja -C $(BUILD)

# windows_build(ARCH, FOLDER)
define windows_build
	@cmake -S . -B $(2) -G Ninja --toolchain cmake/mingw-w64-$(1).cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON >/dev/null
	@ninja -C $(2)
endef

windows: deps
	$(call windows_build,$(ARCH),$(WINDOWS_BUILD))

windows-all: deps
	$(call windows_build,i686,$(WIN32_BUILD))
	$(call windows_build,x86_64,$(WIN64_BUILD))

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

# The Windows viewer under Wine on this display, in a prefix of its build
# folder made as the tests make theirs (scripts/run-windows.sh).
run-windows: windows
	@scripts/run-windows.sh $(WINDOWS_BUILD) $(if $(filter x86_64,$(ARCH)),win64,win32)

# The Linux tree's tests include those of both Windows builds, under Wine.
# A failure is a failure on the first run, save for mutter 43 holding a
# picture back, retried once and named in the summary (scripts/run-tests.sh).
test: build windows-all
	@JOBS=$(JOBS) scripts/run-tests.sh $(BUILD)

# clang-tidy with the tree's .clang-tidy over the sources the build compiles.
tidy: build
	@JOBS=$(JOBS) scripts/tidy.sh $(BUILD)

# The run's frame periods are plotted into the build folder; the document's
# copy changes only when asked: make bench PLOT=docs/frame-periods.png.
# The programs share a D-Bus session, as on a desktop: without one, SDL 2
# starts a bus of its own for the first program on the display.
PLOT ?= $(BUILD)/bench/frame-periods.png
bench: build windows-all
	@mkdir -p $(dir $(PLOT))
	@tests/support/with-xvfb.sh dbus-run-session -- $(BUILD)/bin/quorvel-bench --plot $(PLOT)

# dist/ holds this version's release and nothing else: the Debian package,
# the source tarball from a git checkout, the Windows archives and setup
# programs of both builds, SHA256SUMS of them all.
package: windows-all
	@rm -rf dist
	@scripts/build-deb.sh dist
	@if [ "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$(CURDIR)" ]; then \
	  scripts/build-source-tarball.sh dist; \
	else \
	  echo "make package: not a git checkout, so no source tarball"; \
	fi
	@scripts/build-win32-zip.sh $(WIN32_BUILD) dist
	@scripts/build-win32-zip.sh $(WIN64_BUILD) dist win64
	@scripts/build-win32-setup.sh $(WIN32_BUILD) dist
	@scripts/build-win32-setup.sh $(WIN64_BUILD) dist win64
	@cd dist && umask 022 && LC_ALL=C sha256sum $$(LC_ALL=C ls | grep -vx SHA256SUMS) >SHA256SUMS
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
	rm -rf $(BUILD) $(WIN32_BUILD) $(WIN64_BUILD)
