# The two set-up commands (make run, make test), the Windows build, the
# benchmark, the packages and their check on clean systems. Each installs
# what it needs from Debian first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
# The Windows build has no sanitizers, so the plain and the sanitized Linux
# builds share it; its quorvel.exe also goes into the Windows archive.
WINDOWS_BUILD ?= build-win32

.PHONY: run test bench package check-chroots deps configure build windows clean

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

bench: build windows
	@tests/support/with-xvfb.sh $(BUILD)/bin/quorvel-bench --plot docs/frame-periods.png

# The Debian package, always; the Windows archive only where the Windows
# build has made its executable.
package: deps
	@scripts/build-deb.sh dist
	@if [ ! -f $(WINDOWS_BUILD)/bin/quorvel.exe ]; then \
	  echo "make package: no $(WINDOWS_BUILD)/bin/quorvel.exe, so no Windows archive"; \
	elif [ ! -f LICENSE ]; then \
	  echo "make package: no LICENSE chosen yet, so no Windows archive (it must carry the licence)"; \
	else \
	  scripts/build-win32-zip.sh $(WINDOWS_BUILD)/bin/quorvel.exe dist; \
	fi

# The package built, tested and installed in minimal bookworm and trixie
# systems, each downloaded afresh: not part of `make test`. Logs and
# packages go to CHROOT_DIR (a new folder under /tmp when unset).
check-chroots: deps
	@scripts/check-in-chroots.sh $(CHROOT_DIR)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
