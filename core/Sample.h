#pragma once
// One data set: its values in ascending order between two sentinels, the
// entry order and the ties of the values, the summary statistics, and the
// settings that the histogram, chi-square and fitting dialogs keep with it.
// The fields are public because every part of the program reads them.

#include <string>
#include <vector>

namespace kv {

class Archive;

// Limits of a data set and of its archive record.
inline constexpr int kSampleMaxCount = 100000;
// Files of this version and later keep 32-bit ranks; older ones 16-bit ranks.
inline constexpr int kSampleDwordRanksVersion = 8;

// The warning an old file with more than 32767 observations gives when it is
// loaded (its ranks could not hold the entry order), and the title under
// which the application shows it.
inline constexpr const char* kSampleErrorTitle = "Sample Error";
extern const char* const kSampleOldRanksMessage;

class uCSample {
public:
    // Whether there are observations to fit (not so for the object a caller
    // holds when constructing or loading a data set was refused).
    bool HasObservations() const { return m_nCount >= 1 && m_pValues != nullptr; }

    int m_bIntegerValued = 0;  // 1 when every value is an integer
    int m_bContinuous = 0;     // 1 = treat as real valued (dialogs may set it for integer data)
    int m_bStatisticsDone = 0; // 1 once ComputeStatistics has run
    int m_nCount = 0;          // number of observations n
    double m_realCount = 0.0;  // n as a double; the formulas divide by this one
    int m_nDistinct = 0;       // number of distinct values
    std::string m_strName;     // name of the data set (UTF-8)
    // The n values ascending; m_pValues[-1] = -1.1e99 and m_pValues[n] = +1.1e99.
    double* m_pValues = nullptr;
    // n + 1 ints.  |m_pRanks[i]| is the 1-based sorted position of the value
    // entered i-th; independently, m_pRanks[j] < 0 exactly when the sorted
    // values j and j + 1 are equal (0-based), so each tie group but its last
    // member is marked.
    int* m_pRanks = nullptr;
    double m_min = 0.0;
    double m_max = 0.0;
    double m_median = 0.0;
    double m_mean = 0.0;
    double m_variance = 0.0; // divisor n - 1
    double m_skewness = 0.0; // 1e99 when the variance is below 1e-99
    double m_kurtosis = 0.0; // excess kurtosis; 1e99 when the variance is below 1e-99
    // Depths of the eighths, fourths and median; -d stands for depth d + 1/2
    // (the average of the order statistics at depths d and d + 1).
    int m_depths[3] = {0, 0, 0};
    // Lower eighth, lower fourth, median, upper fourth, upper eighth.
    double m_letterValues[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    int m_bFitLimitsSet = 0;
    double m_fitLowerLimit = -1.1e99;
    double m_fitUpperLimit = 1.1e99;
    double m_defaultHistFirst = 0.0;
    double m_defaultHistWidth = 0.0;
    int m_defaultHistIntervals = 0;
    double m_histFirst = 0.0;
    double m_histWidth = 0.0;
    int m_histIntervals = 0;
    int m_epChiSquareIntervals = -1;
    double m_ewChiSquareFirst = 0.0;
    double m_ewChiSquareWidth = 0.0;
    int m_ewChiSquareIntervals = -1;
    double m_evalBadLimit = 0.0;  // largest DF difference above which a model can be Bad
    double m_evalGoodLimit = 0.0; // largest DF difference up to which a model can be Good
    // Version of the project file the record is read from; 0 in a new object.
    float m_fileVersion = 0.0f;

    // No values; used before loading from an archive.
    uCSample();
    // Copies n values in entry order and computes the statistics.  The source
    // may be work array A.  The values must be finite and inside
    // (-1.1e99, 1.1e99) and 1 <= n <= kSampleMaxCount (see AcceptsValues);
    // otherwise std::invalid_argument is thrown, since every entry path checks
    // them first.
    uCSample(const double* values, int n);

    uCSample(const uCSample& other);
    uCSample& operator=(const uCSample& other);
    uCSample(uCSample&& other) noexcept;
    uCSample& operator=(uCSample&& other) noexcept;
    ~uCSample() = default;

    // Sorts, finds ties and computes every statistic and default setting;
    // overwrites work array A.  Leaves the fit limits as they are.
    uCSample& ComputeStatistics();
    // Skewness and kurtosis from the current mean and variance; leaves the
    // deviations in work array A.
    void ComputeMoments();
    // Heap-sorts the values (entry numbers travel in work array A) and fills
    // the rank magnitudes.
    void SortWithRanks();
    // Makes this the data set uCSample(values, n) would give, where values
    // are source's observations in entry order with every one equal to
    // `from` replaced by `to`, when that keeps every observation's order
    // (no other value lies between them or equals `to`): the sorted values
    // and ranks are taken over rather than sorted again, since the heap sort
    // compares only and so orders such values the same way.  Only the
    // observations and their statistics are set; the rest keeps its default.
    // Returns false, leaving this unchanged, when the order would change,
    // `to` is out of range or source has no statistics.  Overwrites work
    // array A.
    bool TakeValuesMovingTies(const uCSample& source, double from, double to);

    // Stores or loads the record.  Loading validates everything it reads and
    // throws ArchiveError on a damaged record, leaving this object unchanged.
    // The statistics are computed from the loaded observations; the record
    // supplies only the name and the user's settings (histogram, chi-square
    // intervals, fit limits, the continuous flag of integer data).
    // The record's format version is m_fileVersion when the owner set it,
    // else the archive's; an archive without a version holds the current form.
    void Serialize(Archive& ar);

    // True when n values can form a data set: 1 <= n <= kSampleMaxCount and
    // every value finite and strictly inside the sentinels.
    static bool AcceptsValues(const double* values, int n);
    // The depths (eighths, fourths, median) of n sorted values.
    static void LetterDepths(int n, int depths[3]);

private:
    // Ties counted and every statistic and default from the sorted values
    // (the ranks and tie marks already in place); sets the histogram to its
    // default.  Overwrites work array A.
    void SummariseSortedValues();
    void Allocate(int n);
    void CopyFields(const uCSample& other);
    void Repoint();
    void Load(Archive& ar);
    void Store(Archive& ar) const;

    // Storage behind m_pValues (n + 2 doubles with the sentinels) and m_pRanks.
    std::vector<double> valueStore_;
    std::vector<int> rankStore_;
};

} // namespace kv
