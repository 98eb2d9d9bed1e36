#pragma once
// The two data sets under which a batch run once left a project that could
// not be opened again.
#include <vector>

namespace kvtest {

// 18 values, five of them 0: fitted with the lower limit taken off, its
// Pearson VI once passed the tail allowance for 18 values and not for the 13
// left once the batch removes the ties (an allowance counted within 1e-15 of
// the lower end; counted where the end is told apart from a value, both pass).
inline std::vector<double> FiveZerosOf18() {
    return {0,
            0,
            0,
            0,
            0,
            0.014067333872422164,
            0.029829394839763115,
            0.013894573125695043,
            0.30395830720178152,
            0.72335202097729934,
            0.22123772635180292,
            0.027313702427206536,
            0.0011500805238078009,
            0.22297401026458566,
            0.34480698467735621,
            0.063794437177346938,
            0.052314782139621506,
            0.00079844506012244452};
}

// Three zeros and 20 values between 1.1e-9 and 4.9e-9, under a Beta typed
// over -0.5e-9 to 6e-9: moving the ties to 1e-8 puts them above its upper
// end.
inline std::vector<double> ZerosUnderATypedBeta() {
    std::vector<double> v = {0.0, 0.0, 0.0};
    for (int i = 0; i < 20; ++i)
        v.push_back(1.1e-9 + 0.2e-9 * i);
    return v;
}

} // namespace kvtest
