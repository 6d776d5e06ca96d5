# The two set-up commands (make run, make test), the Windows build, the
# benchmark, the packages and the source tarball's check. Each installs what it
# needs from Debian first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
# The Windows build has no sanitizers, so the plain and the sanitized Linux
# builds share it; its quorvel.exe also goes into the Windows archive.
WINDOWS_BUILD ?= build-win32

.PHONY: run test tidy bench package distcheck deps configure build windows clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVEL_WERROR=ON -DQUORVEL_SANITIZE=$(SANITIZE) \
	  -DQUORVEL_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) >/dev/null

build: configure
	@ninja -C $(BUILD)

windows: deps
	@cmake -S . -B $(WINDOWS_BUILD) -G Ninja --toolchain cmake/mingw-w64-i686.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON >/dev/null
	@ninja -C $(WINDOWS_BUILD)

run: build
	@[ -n "$$DISPLAY" ] || { echo "make run: no X display (DISPLAY is not set)" >&2; exit 1; }
	@exec $(BUILD)/bin/quorvel

# The Linux tree's tests include those of the Windows build, under Wine.
test: build windows
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# clang-tidy with the tree's .clang-tidy over the sources the build compiles.
tidy: build
	@JOBS=$(JOBS) scripts/tidy.sh $(BUILD)

bench: build windows
	@tests/support/with-xvfb.sh $(BUILD)/bin/quorvel-bench --plot docs/frame-periods.png

# dist/ holds this version's release and nothing else: the Debian package,
# always; the source tarball from a git checkout; the Windows archives only
# where the Windows build has made its executable; SHA256SUMS of them all.
package: deps
	@rm -rf dist
	@scripts/build-deb.sh dist
	@if [ "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$(CURDIR)" ]; then \
	  scripts/build-source-tarball.sh dist; \
	else \
	  echo "make package: not a git checkout, so no source tarball"; \
	fi
	@if [ ! -f $(WINDOWS_BUILD)/bin/quorvel.exe ]; then \
	  echo "make package: no $(WINDOWS_BUILD)/bin/quorvel.exe, so no Windows archives"; \
	elif [ ! -f LICENSE ]; then \
	  echo "make package: no LICENSE chosen yet, so no Windows archives (they must carry the licence)"; \
	else \
	  scripts/build-win32-zip.sh $(WINDOWS_BUILD) dist; \
	fi
	@cd dist && LC_ALL=C sha256sum $$(LC_ALL=C ls | grep -vx SHA256SUMS) >SHA256SUMS
	@echo "dist/:" && cat dist/SHA256SUMS

# The source tarball, unpacked outside any checkout, builds and passes the
# tests that need no display and no package (scripts/distcheck.sh).
distcheck: deps
	@scripts/distcheck.sh

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
