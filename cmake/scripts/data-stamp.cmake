# Writes a fingerprint of every file under DIR to OUT, touching OUT only when it changed, so
# the web build repacks its data exactly when the data changed.
#   cmake -DDIR=... -DOUT=... -P data-stamp.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${DIR} ${DIR}/*)
list(SORT files)
set(print "")
foreach(f ${files})
  file(SHA256 ${DIR}/${f} h)
  string(APPEND print "${h} ${f}\n")
endforeach()
file(WRITE ${OUT}.new "${print}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
