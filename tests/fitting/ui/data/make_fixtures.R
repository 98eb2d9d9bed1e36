# Writes the data files of the fitting dialog tests from R's datasets
# package (r-base-core).  Run by hand: Rscript make_fixtures.R
# sunspot.year: yearly sunspot numbers 1700-1988 (289 values, three of them 0).
writeLines(format(as.numeric(sunspot.year)), "sunspot_year.txt")
# The values written into tst_fittingdialogs.cpp came from
#   cat(format(as.numeric(precip)), sep=", ")        # 70 annual rainfalls, inches
#   cat(sleep$extra, sep=", ")                        # 20 extra hours of sleep
#   cat(as.numeric(discoveries), sep=", ")            # 100 yearly counts of great discoveries
