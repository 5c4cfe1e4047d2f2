# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
# Both install the missing Debian packages, configure with CMake and build into build/.

BUILD       ?= build
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= $(if $(CI),60,15)

PACKAGES := cmake make g++ pkg-config qt6-base-dev libjpeg-dev libgtest-dev googletest \
            libbenchmark-dev clang libfuzzer-14-dev xvfb xauth openbox x11-utils xdotool imagemagick \
            fonts-liberation2 fonts-dejavu-core locales desktop-file-utils appstream dpkg-dev file python3 \
            qt6-translations-l10n xclip

CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(CI),-DKORVESSA_WERROR=ON)

.PHONY: run test build deps sanitize fuzz bench format clean

run: build
	@scripts/run-window.sh $(BUILD)

test: build sanitize fuzz
	@scripts/test.sh $(BUILD)

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The unit tests of the calculation core once more under AddressSanitizer and UBSan.
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVESSA_WINDOW=OFF \
	  -DKORVESSA_BENCH=OFF $(if $(CI),-DKORVESSA_WERROR=ON) \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS) -E '^packaging'

# libFuzzer over the parser, the formatter and the trimmer, for a bounded time.
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKORVESSA_WINDOW=OFF -DKORVESSA_TESTS=OFF -DKORVESSA_BENCH=OFF -DKORVESSA_FUZZ=ON
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target number_text_fuzzer
	mkdir -p $(BUILD)-fuzz/corpus
	$(BUILD)-fuzz/tests/fuzz/number_text_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	  -print_final_stats=1 $(BUILD)-fuzz/corpus tests/fuzz/seeds

bench: build
	$(BUILD)/bench/korvessa_bench

deps:
	@scripts/install-deps.sh $(PACKAGES)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
