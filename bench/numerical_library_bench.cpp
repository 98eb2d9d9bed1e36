// Cost of one evaluation of the numerical library's workhorses: the
// distribution functions run once per observation (up to 100,000 per
// statistic) and inside every root search.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/Random.h"
#include "core/SpecialFunctions.h"
#include "core/fast/AsinhArguments.h"

namespace {

std::vector<double> Points(double lo, double hi, int n) {
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = lo + (hi - lo) * (i + 0.5) / n;
    return v;
}

void BM_IncompleteGammaP(benchmark::State& state) {
    const double a = static_cast<double>(state.range(0)) / 10;
    const double lnGa = kv::LogGamma(a);
    const auto xs = Points(0.01 * a, 4 * a, 1024);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::IncompleteGammaP(xs[i++ % xs.size()], a, lnGa));
}
BENCHMARK(BM_IncompleteGammaP)->Arg(5)->Arg(25)->Arg(1000);

void BM_IncompleteBeta(benchmark::State& state) {
    const double a = static_cast<double>(state.range(0)) / 10, b = 3.5;
    const double lnB = kv::LogGamma(a) + kv::LogGamma(b) - kv::LogGamma(a + b);
    const auto xs = Points(0, 1, 1024);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::IncompleteBeta(xs[i++ % xs.size()], a, b, lnB));
}
BENCHMARK(BM_IncompleteBeta)->Arg(5)->Arg(25)->Arg(1000);

// The incomplete beta of shapes a and b at the points xs: one value at a
// time, or (many) over all of them as a data set, its logarithms formed
// beforehand (time per value).
void TimeIncompleteBetaPair(benchmark::State& state, double a, double b, const std::vector<double>& xs,
                            bool many) {
    const double lnB = kv::LogBetaFunction(a, b);
    std::vector<double> lnX(xs.size()), lnY(xs.size()), values(xs.size());
    for (size_t k = 0; k < xs.size(); ++k) {
        lnX[k] = std::log(xs[k]);
        lnY[k] = std::log1p(-xs[k]);
    }
    size_t i = 0;
    for (auto _ : state) {
        if (!many) {
            const double x = xs[i++ % xs.size()];
            benchmark::DoNotOptimize(kv::IncompleteBetaOfPair(x, 1 - x, a, b, lnB));
        } else {
            values = xs;
            kv::IncompleteBetaFromLogsMany(values.data(), lnX.data(), lnY.data(),
                                           static_cast<int>(values.size()), a, b, lnB, std::log(a),
                                           std::log(b));
            benchmark::DoNotOptimize(values.data());
        }
    }
    if (many) state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}

// A large shape against a small one next to x = 0 (shapes 0.5 and 4e6, the
// tail from 0.5 to 1e-9): the expansion of the incomplete gamma sums, one
// value at a time (Arg 0) and over a data set of 4,096 values (Arg 1, time
// per value).
void BM_IncompleteBetaLargeShapePair(benchmark::State& state) {
    const double a = 0.5, b = 4e6;
    const auto xs = Points(0.01 / b, 20 / b, 4096);
    TimeIncompleteBetaPair(state, a, b, xs, state.range(0) == 1);
}
BENCHMARK(BM_IncompleteBetaLargeShapePair)->Arg(0)->Arg(1);

// Both shapes large next to x = 0 (9000 and 4e6, x from 4 standard
// deviations below the mean to 10 above: DiDonato and Morris's fraction in
// lambda) and a larger shape below 20 against a tiny one (0.05 and 19.9, x
// from 1e-8 to 0.45: the shift past 20 and the expansion), one value at a
// time (Arg 0, 2) and over a data set of 4,096 values (Arg 1, 3, time per
// value).
void BM_IncompleteBetaOtherPairs(benchmark::State& state) {
    const bool both = state.range(0) < 2, many = state.range(0) % 2 == 1;
    const double a = both ? 9000 : 0.05, b = both ? 4e6 : 19.9;
    const double mean = a / (a + b), sd = std::sqrt(a * b / ((a + b) * (a + b) * (a + b + 1)));
    const auto xs = both ? Points(mean - 4 * sd, mean + 10 * sd, 4096) : Points(1e-8, 0.45, 4096);
    TimeIncompleteBetaPair(state, a, b, xs, many);
}
BENCHMARK(BM_IncompleteBetaOtherPairs)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// Both shapes large across the bulk, x from 4 standard deviations below the
// mean to 4 above (DiDonato and Morris's fraction in lambda): shapes 30 and
// 45 (Arg 0, 1) and 1e5 and 1e6 (Arg 2, 3), one value at a time (Arg 0, 2)
// and over a data set of 4,096 values (Arg 1, 3, time per value).
void BM_IncompleteBetaBothShapesLarge(benchmark::State& state) {
    const bool large = state.range(0) >= 2, many = state.range(0) % 2 == 1;
    const double a = large ? 1e5 : 30, b = large ? 1e6 : 45;
    const double mean = a / (a + b), sd = std::sqrt(a * b / ((a + b) * (a + b) * (a + b + 1)));
    const auto xs = Points(mean - 4 * sd, mean + 4 * sd, 4096);
    TimeIncompleteBetaPair(state, a, b, xs, many);
}
BENCHMARK(BM_IncompleteBetaBothShapesLarge)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void BM_InverseIncompleteGammaP(benchmark::State& state) {
    const double a = static_cast<double>(state.range(0)) / 10;
    const double lnGa = kv::LogGamma(a);
    const auto ps = Points(0, 1, 1024);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::InverseIncompleteGammaP(ps[i++ % ps.size()], a, lnGa));
}
BENCHMARK(BM_InverseIncompleteGammaP)->Arg(5)->Arg(25)->Arg(1000);

void BM_InverseIncompleteBeta(benchmark::State& state) {
    const double a = 2.5, b = 3.5;
    const double lnB = kv::LogGamma(a) + kv::LogGamma(b) - kv::LogGamma(a + b);
    const auto ps = Points(0, 1, 1024);
    size_t i = 0;
    for (auto _ : state) {
        const double p = ps[i++ % ps.size()];
        benchmark::DoNotOptimize(kv::InverseIncompleteBeta(p, a, b, lnB, p));
    }
}
BENCHMARK(BM_InverseIncompleteBeta);

void BM_NormalCdf(benchmark::State& state) {
    const auto zs = Points(-8, 8, 1024);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::NormalCdf(zs[i++ % zs.size()]));
}
BENCHMARK(BM_NormalCdf);

// The lanes over a block of values (the loops over a data set): from the
// centre out to 8 and to 38 (the far tails), and all within 0.6 (the
// central form).
void BM_NormalCdfMany(benchmark::State& state) {
    const double reach = static_cast<double>(state.range(0)) / 100;
    const auto zs = Points(-reach, reach, 1024);
    std::vector<double> out(zs.size());
    for (auto _ : state) {
        kv::NormalCdfMany(zs.data(), out.data(), static_cast<int>(zs.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zs.size()));
}
BENCHMARK(BM_NormalCdfMany)->Arg(60)->Arg(300)->Arg(800)->Arg(3800);

// One trial's normal integral in the Johnson SU's location-scale search:
// gamma + delta y over 100,000 sorted values (as the A² takes them), y the
// asinh of Student-t(4) quantiles and delta giving them a unit spread, so
// that z lies mostly within +-4 (the extremes near +-6).
void BM_NormalCdfOfAffineMany(benchmark::State& state) {
    const int n = 100000;
    std::vector<double> y(n), F(n);
    double sum = 0, sumSq = 0;
    for (int i = 0; i < n; ++i) {
        const double p = (i + 0.5) / n;
        const double alpha = 4 * p * (1 - p); // the t(4) quantile in closed form
        const double t = std::sqrt(std::cos(std::acos(std::sqrt(alpha)) / 3) / std::sqrt(alpha) - 1) * 2;
        y[i] = std::asinh(p < 0.5 ? -t : t);
        sum += y[i];
        sumSq += y[i] * y[i];
    }
    const double delta = 1 / std::sqrt(sumSq / n - (sum / n) * (sum / n));
    for (auto _ : state) {
        kv::NormalCdfOfAffineMany(y.data(), n, 0.0, delta, F.data());
        benchmark::DoNotOptimize(F.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NormalCdfOfAffineMany);

// The standardized inverse Gaussian over a block of values (its F over a
// data set): y from 0.05 to 20 at shape 2.
void BM_InverseGaussianCdfMany(benchmark::State& state) {
    const auto ys = Points(0.05, 20, 1024);
    std::vector<double> out(ys.size());
    for (auto _ : state) {
        kv::InverseGaussianCdfMany(ys.data(), out.data(), static_cast<int>(ys.size()), 2.0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ys.size()));
}
BENCHMARK(BM_InverseGaussianCdfMany);

void BM_StudentTQuantile(benchmark::State& state) {
    const int nu = static_cast<int>(state.range(0));
    const auto ps = Points(0.5, 1, 1024);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::StudentTQuantile(ps[i++ % ps.size()], nu));
}
BENCHMARK(BM_StudentTQuantile)->Arg(9)->Arg(150)->Arg(5000);

void BM_InverseGaussianQuantile(benchmark::State& state) {
    const auto ps = Points(0, 1, 1024);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::InverseGaussianQuantile(ps[i++ % ps.size()], 2.0, 0, -1));
}
BENCHMARK(BM_InverseGaussianQuantile);

void BM_RandUniform(benchmark::State& state) {
    kv::RandomStreams rs;
    for (auto _ : state)
        benchmark::DoNotOptimize(rs.Uniform(1));
}
BENCHMARK(BM_RandUniform);

void BM_RandNormal(benchmark::State& state) {
    kv::RandomStreams rs;
    for (auto _ : state)
        benchmark::DoNotOptimize(rs.Normal(1));
}
BENCHMARK(BM_RandNormal);

void BM_RandGamma(benchmark::State& state) {
    kv::RandomStreams rs;
    const double alpha = static_cast<double>(state.range(0)) / 10;
    for (auto _ : state)
        benchmark::DoNotOptimize(rs.Gamma(alpha, 1));
}
BENCHMARK(BM_RandGamma)->Arg(5)->Arg(10)->Arg(25);

} // namespace
