BUILD ?= build
PREFIX ?= /usr/local

.PHONY: all deps build run test test-asan fuzz faults monkey soak bench clean format install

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

# Every file the tour reads, missing, empty, cut in half and garbled: a table of outcomes.
FAULTS_PROGRAM ?= $(BUILD)/ombrix
faults: build
	@python3 tools/faults/run_faults.py --program $(FAULTS_PROGRAM) --disc $(BUILD)/sample-disc \
		--keep $(BUILD)/faults-failed --json $(BUILD)/faults.json

# Random but valid input, checked after every step: make monkey EVENTS=100000 SEED=3
EVENTS ?= 5000
SEED ?= 1
MONKEY_PROGRAM ?= $(BUILD)/ombrix
monkey: build
	@python3 tools/monkey/monkey.py --program $(MONKEY_PROGRAM) --disc $(BUILD)/sample-disc \
		--events $(EVENTS) --seed $(SEED) --out $(BUILD)/monkey-violations

# A random walk in real time with its sound recorded and checked: make soak MINUTES=30 SEED=2
MINUTES ?= 10
soak: build
	@OMBRIX_KEEP=$(BUILD)/soak tests/realtime/session_test.sh $(BUILD)/ombrix \
		$(BUILD)/tests/realtime/ombrix_tone_timeline $(BUILD)/sample-disc --walk $(MINUTES) $(SEED)

# Every screen change against its floor, start-up and memory, in real time (about 16 minutes):
# make bench CYCLES=25 SEED=1
CYCLES ?= 25
bench: build
	@python3 bench/screens_bench.py $(BUILD) --cycles $(CYCLES) --seed $(SEED)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-asan build-fuzz
