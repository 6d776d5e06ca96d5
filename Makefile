# The two set-up commands (make run, make test), the benchmark and the
# packages. Each installs what it needs from Debian first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)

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

# The Debian package.
package: deps
	@scripts/build-deb.sh dist

clean:
	rm -rf $(BUILD)
