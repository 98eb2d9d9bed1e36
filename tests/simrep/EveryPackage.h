#pragma once
// Every package class (the numbers of the list and the classes no number
// makes) and empirical models of any size, for the tests that sweep them.

#include <functional>
#include <memory>
#include <vector>

#include "core/ModelFactory.h"
#include "simrep/ComNet3.h"
#include "simrep/ManSim.h"
#include "simrep/ModSim2.h"
#include "simrep/Network.h"
#include "simrep/Packaging.h"
#include "simrep/ProModelPC.h"
#include "simrep/RepModelView.h"
#include "simrep/Representations.h"
#include "simrep/SlamSystem.h"
#include "simrep/Taylor.h"

namespace kv::simreptest {

using Creator = std::function<std::unique_ptr<uCSimulation>()>;
inline std::vector<Creator> Creators() {
    std::vector<Creator> creators;
    for (int number = 0; number <= 26; ++number)
        creators.emplace_back([number] { return CreateRepresentation(number); });
    creators.emplace_back([] { return std::make_unique<uCS_ComNet3>(); });
    creators.emplace_back([] { return std::make_unique<uCS_ManSim>(); });
    creators.emplace_back([] { return std::make_unique<uCS_ModSim2>(); });
    creators.emplace_back([] { return std::make_unique<uCS_Network>(); });
    creators.emplace_back([] { return std::make_unique<uCS_Packaging>(); });
    creators.emplace_back([] { return std::make_unique<uCS_ProModelPC>(); });
    creators.emplace_back([] { return std::make_unique<uCS_SlamSystem>(); });
    creators.emplace_back([] { return std::make_unique<uCS_Taylor2>(); });
    creators.emplace_back([] { return std::make_unique<uCS_TaylorED>(); });
    return creators;
}

// An empirical model of n points: whole values 1..n of equal weight, or real
// values with cumulative probabilities (j / (n - 1))^2, whose first weights are
// as small as 1 / (n - 1)^2.
inline RepModelData EmpiricalPoints(int code, int n) {
    RepModelData m;
    m.familyCode = code;
    m.displayName = "Empirical";
    m.estimatedCount = n;
    m.descriptorCount = n;
    for (int j = 0; j < n; ++j) {
        const double share = static_cast<double>(j) / (n - 1);
        if (code == FamilyCode::EmpiricalDiscrete) {
            m.pointValues.push_back(j + 1);
            m.pointProbs.push_back(static_cast<double>(j + 1) / n);
        } else {
            m.pointValues.push_back(10.0 + 0.37 * j);
            m.pointProbs.push_back(share * share);
        }
    }
    return m;
}

} // namespace kv::simreptest
