#include "core/fast/ShiftedLogSum.h"

#include <algorithm>

#include "core/fast/FastPath.h"
#include "core/fast/LogMany.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The eight-lane form carries its instruction set on the function, which
// both compilers honour; the four-lane form's pragma only GCC's.
#define KV_SHIFTED_LANES8 1
#if !defined(__clang__)
#define KV_SHIFTED_LANES 1
#endif
#endif

namespace kv {

namespace {

constexpr int kLanes = 8, kFactors = 16, kBlock = kLanes * kFactors;
// Products whose logarithms are taken together.
constexpr int kProducts = 64;

// Adds the logarithms of the products held so far to *sum and empties them.
struct ProductLogs {
    double products[kProducts] = {};
    int filled = 0;
    double sum = 0.0;

    void Add(double product) {
        products[filled++] = product;
        if (filled == kProducts) Flush();
    }
    void Flush() {
        LogMany(products, products, filled);
        for (int k = 0; k < filled; ++k)
            sum += products[k];
        filled = 0;
    }
};

// The products after the last whole block, up to 16 in a row.
void AddRest(const double d[], int from, int count, double b, ProductLogs& logs) {
    for (int i = from; i < count; i += kFactors) {
        const int end = std::min(count, i + kFactors);
        double product = 1.0;
        for (int k = i; k < end; ++k)
            product *= d[k] + b;
        logs.Add(product);
    }
}

} // namespace

double SumLogShiftedScalar(const double d[], int count, double b) {
    ProductLogs logs;
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        for (int j = 0; j < kLanes; ++j) {
            double f[kFactors];
            for (int k = 0; k < kFactors; ++k)
                f[k] = d[i + kLanes * k + j] + b;
            for (int width = kFactors / 2; width >= 1; width /= 2)
                for (int k = 0; k < width; ++k)
                    f[k] = f[2 * k] * f[2 * k + 1];
            logs.Add(f[0]);
        }
    }
    AddRest(d, i, count, b, logs);
    logs.Flush();
    return logs.sum;
}

#ifdef KV_SHIFTED_LANES
#pragma GCC push_options
#pragma GCC target("avx2")
namespace {

double SumLogShiftedAvx2(const double d[], int count, double b) {
    ProductLogs logs;
    const __m256d shift = _mm256_set1_pd(b);
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        // Lanes 0-3 and 4-7 of the block, each with its tree.
#pragma GCC unroll 2
        for (int half = 0; half < 2; ++half) {
            // The first level as the factors come in, so that few stay live.
            const double* at = d + i + 4 * half;
            __m256d f[kFactors / 2];
#pragma GCC unroll 8
            for (int k = 0; k < kFactors / 2; ++k)
                f[k] = _mm256_mul_pd(_mm256_add_pd(_mm256_loadu_pd(at + kLanes * 2 * k), shift),
                                     _mm256_add_pd(_mm256_loadu_pd(at + kLanes * (2 * k + 1)), shift));
            f[0] = _mm256_mul_pd(f[0], f[1]);
            f[1] = _mm256_mul_pd(f[2], f[3]);
            f[2] = _mm256_mul_pd(f[4], f[5]);
            f[3] = _mm256_mul_pd(f[6], f[7]);
            f[0] = _mm256_mul_pd(f[0], f[1]);
            f[1] = _mm256_mul_pd(f[2], f[3]);
            f[0] = _mm256_mul_pd(f[0], f[1]);
            alignas(32) double p[4];
            _mm256_store_pd(p, f[0]);
            for (int j = 0; j < 4; ++j)
                logs.Add(p[j]);
        }
    }
    AddRest(d, i, count, b, logs);
    logs.Flush();
    return logs.sum;
}

} // namespace
#pragma GCC pop_options
#endif

#ifdef KV_SHIFTED_LANES8
namespace {

// The eight lanes of a block as one vector, each lane's tree the scalar
// definition's (the same products, so the same bits as the four-lane form
// and the scalar definition); the products go to the logarithms' buffer
// eight at a time, lane order, as the scalar definition adds them.
__attribute__((target("avx512f"))) double SumLogShiftedAvx512(const double d[], int count, double b) {
    static_assert(kProducts % kLanes == 0);
    ProductLogs logs;
    const __m512d shift = _mm512_set1_pd(b);
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        const double* at = d + i;
        __m512d f[kFactors / 2];
        for (int k = 0; k < kFactors / 2; ++k)
            f[k] = _mm512_mul_pd(_mm512_add_pd(_mm512_loadu_pd(at + kLanes * 2 * k), shift),
                                 _mm512_add_pd(_mm512_loadu_pd(at + kLanes * (2 * k + 1)), shift));
        f[0] = _mm512_mul_pd(f[0], f[1]);
        f[1] = _mm512_mul_pd(f[2], f[3]);
        f[2] = _mm512_mul_pd(f[4], f[5]);
        f[3] = _mm512_mul_pd(f[6], f[7]);
        f[0] = _mm512_mul_pd(f[0], f[1]);
        f[1] = _mm512_mul_pd(f[2], f[3]);
        f[0] = _mm512_mul_pd(f[0], f[1]);
        _mm512_storeu_pd(logs.products + logs.filled, f[0]);
        logs.filled += kLanes;
        if (logs.filled == kProducts) logs.Flush();
    }
    AddRest(d, i, count, b, logs);
    logs.Flush();
    return logs.sum;
}

} // namespace
#endif

double SumLogShifted(const double d[], int count, double b) {
#ifdef KV_SHIFTED_LANES8
    if (UseAvx512f()) return SumLogShiftedAvx512(d, count, b);
#endif
#ifdef KV_SHIFTED_LANES
    if (UseAvx2()) return SumLogShiftedAvx2(d, count, b);
#endif
    return SumLogShiftedScalar(d, count, b);
}

} // namespace kv
