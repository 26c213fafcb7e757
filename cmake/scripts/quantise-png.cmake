# Quantises one PNG in place for the web page, dithered, keeping at least the quality asked
# (QUALITY, pngquant's min-max): cmake -DPNGQUANT=... -DPNG=file.png -DQUALITY=65-90 -P this.
# pngquant exits 98/99 when the result would not be smaller or would fall below the quality
# floor; the lossless file then stays.
execute_process(COMMAND ${PNGQUANT} --quality=${QUALITY} --speed=1 --strip --force --output ${PNG} -- ${PNG}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 AND NOT result EQUAL 98 AND NOT result EQUAL 99)
  message(FATAL_ERROR "pngquant failed on ${PNG} (exit ${result})")
endif()
