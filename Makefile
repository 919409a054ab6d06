BUILD ?= build

.PHONY: all deps build run test test-asan fuzz clean format

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja
	@cmake --build $(BUILD)

run: build
	@scripts/run $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

# The whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer, leak
# detection on (build-asan/).
test-asan: deps
	@scripts/test-asan

# Every fuzz target for FUZZ_SECONDS seconds, two at a time (build-fuzz/, clang).
FUZZ_SECONDS ?= 60
fuzz: build
	@FUZZ_SECONDS=$(FUZZ_SECONDS) BUILD=$(BUILD) scripts/fuzz

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-asan build-fuzz
