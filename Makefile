# The two set-up commands (make run, make test), the benchmark and the
# packages. Each installs what it needs from Debian first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
# The Windows build, whose quorvel.exe goes into the Windows archive.
WIN32_BUILD ?= build-win32

.PHONY: run test bench package deps configure build clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVEL_WERROR=ON -DQUORVEL_SANITIZE=$(SANITIZE) >/dev/null

build: configure
	@ninja -C $(BUILD)

run: build
	@[ -n "$$DISPLAY" ] || { echo "make run: no X display (DISPLAY is not set)" >&2; exit 1; }
	@exec $(BUILD)/bin/quorvel

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@tests/support/with-xvfb.sh $(BUILD)/bin/quorvel-bench --plot docs/frame-periods.png

# The Debian package, always; the Windows archive only where the Windows
# build has made its executable.
package: deps
	@scripts/build-deb.sh dist
	@if [ -f $(WIN32_BUILD)/bin/quorvel.exe ]; then \
	  scripts/build-win32-zip.sh $(WIN32_BUILD)/bin/quorvel.exe dist; \
	else \
	  echo "make package: no $(WIN32_BUILD)/bin/quorvel.exe, so no Windows archive"; \
	fi

clean:
	rm -rf $(BUILD)
